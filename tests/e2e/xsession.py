"""A private X server (Xvfb) and the X tools that drive and watch it.

Everything goes through real X: xdotool sends input through the XTEST extension, as a
keyboard and mouse would, and screenshots are read back from the root window.
"""
import os
import signal
import shutil
import subprocess
import tempfile
import time

REQUIRED_TOOLS = ("Xvfb", "xdotool", "import", "xwininfo")


def missing_tools():
    return [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]


def wait_until(predicate, timeout, interval=0.05, what="condition"):
    """Polls predicate until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def end_process(process, timeout=5, group=False):
    """Asks a child (or its whole process group) to end; kills it if it has not in time."""
    if process.poll() is not None:
        return
    send = (lambda sig: os.killpg(process.pid, sig)) if group else process.send_signal
    send(signal.SIGTERM)
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        send(signal.SIGKILL)
        process.wait()


class Image:
    """An RGB screenshot, read from a binary PPM."""
    def __init__(self, ppm):
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            if ppm[at:at + 1] == b"#":
                at = ppm.index(b"\n", at)
                continue
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("expected an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[at + 1:at + 1 + 3 * self.width * self.height]

    def pixel(self, x, y):
        x, y = int(x), int(y)
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def count(self, colour, left, top, right, bottom):
        """How many pixels of the box [left, right) x [top, bottom) have this colour."""
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if self.pixel(x, y) == colour)

    def region(self, left, top, right, bottom):
        """The pixels of the box [left, right) x [top, bottom) as one bytes value."""
        rows = []
        for y in range(top, bottom):
            at = 3 * (y * self.width + left)
            rows.append(self.pixels[at:at + 3 * (right - left)])
        return b"".join(rows)


class XSession:
    """Starts Xvfb on a free display and stops it (and what ran on it) on close."""
    def __init__(self, width=1024, height=768):
        self.runtime_dir = tempfile.mkdtemp(prefix="qub-e2e-xdg-")
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen([
            "Xvfb", "-displayfd",
            str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"
        ], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"
        # The program keeps its choices in the user's settings: a session of its own starts
        # with none, whatever the user running the tests chose.
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.runtime_dir,
                        XDG_CONFIG_HOME=os.path.join(self.runtime_dir, "config"))
        for variable in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                         "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"):
            self.env.pop(variable, None)
        wait_until(
            lambda: self.run(["xdpyinfo"] if shutil.which("xdpyinfo") else ["xwininfo", "-root"],
                             check=False).returncode == 0, 10, what="the X server")
        # QUB_E2E_WINDOW_MANAGER (openbox, xfwm4) runs the session under that manager.
        self.window_manager = None
        manager = os.environ.get("QUB_E2E_WINDOW_MANAGER")
        if manager:
            from window_manager import WindowManager
            self.window_manager = WindowManager(self, manager, subprocess.DEVNULL)

    def close(self):
        if self.window_manager:
            self.window_manager.stop()
        end_process(self.server)
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def run(self, argv, check=True, timeout=20):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result

    def xdotool(self, *args, check=True):
        return self.run(["xdotool", *map(str, args)], check=check).stdout.decode().strip()

    def screenshot(self):
        """The whole screen; retried, since a capture can fail while windows come and go."""
        for attempt in range(5):
            result = self.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=False)
            if result.returncode == 0 and result.stdout:
                return Image(result.stdout)
            time.sleep(0.2 * (attempt + 1))
        raise RuntimeError("could not take a screenshot: " + result.stderr.decode(errors="replace"))

    def save_screenshot(self, path):
        self.run(["import", "-window", "root", path], check=False)

    def visible_windows(self, name=None):
        args = ["search", "--onlyvisible"]
        args += ["--name", name] if name is not None else ["--name", ""]
        out = self.xdotool(*args, check=False)
        return [int(w) for w in out.split()]

    def window_name(self, window):
        return self.xdotool("getwindowname", window, check=False)

    def frame_extents(self, window):
        """(left, right, top, bottom): the frame a window manager draws around the window."""
        out = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"],
                       check=False).stdout.decode()
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def outer_geometry(self, window):
        """(x, y, width, height) of the window with its frame, if a manager draws one."""
        x, y, width, height = self.window_geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def window_geometry(self, window):
        """(x, y, width, height) of a window, position in root coordinates."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout.decode()
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))
