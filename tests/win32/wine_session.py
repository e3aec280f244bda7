"""A running qub.exe under Wine on its own Xvfb display, driven by real X input events.

Wine runs with its X11 driver's Managed=N: no window manager is involved and Wine draws the
frame, caption and menu bar itself, so a Win32 top-level window is one X window whose
geometry is the Windows outer window rectangle in screen coordinates.
"""
import os
import subprocess
import tempfile
import time


class Screenshot:
    """The whole screen as RGB pixels."""

    def __init__(self, display):
        ppm = subprocess.run(["import", "-display", display, "-window", "root", "-depth", "8",
                              "ppm:-"],
                             check=True, capture_output=True).stdout
        magic, rest = ppm.split(maxsplit=1)
        assert magic == b"P6", "expected a binary PPM"
        fields = rest.split(maxsplit=3)
        self.width, self.height, maxval = (int(f) for f in fields[:3])
        assert maxval == 255
        self.pixels = fields[3]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def count(self, colour, left, top, right, bottom):
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if self.at(x, y) == colour)

    def region(self, left, top, right, bottom):
        return [self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)]
                for y in range(top, bottom)]


class WineSession:
    def __init__(self, exe, workdir, log):
        self.exe = exe
        self.workdir = workdir
        self.log = log
        self.display = None
        self.xvfb = None
        self.program = None
        self.prefix = tempfile.mkdtemp(prefix="qub-wineprefix-")
        self.timings = {}

    # -- environment -------------------------------------------------------------------
    def env(self, debug="-all"):
        env = dict(os.environ)
        env.update(DISPLAY=self.display, WINEPREFIX=self.prefix, WINEARCH="win32",
                   WINEDEBUG=debug, WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def start_display(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"], pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.display = ":" + pipe.readline().strip()

    def prepare_prefix(self):
        started = time.monotonic()
        subprocess.run(["wineboot", "--init"], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for name in ("Managed", "Decorated"):
            subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", name,
                            "/d", "N", "/f"], env=self.env(), check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env(), check=True)
        self.timings["wine prefix"] = time.monotonic() - started

    def start_program(self):
        started = time.monotonic()
        # The message box texts and the dialog templates as Wine loads them go to the log.
        self.program = subprocess.Popen(["wine", self.exe], cwd=self.workdir,
                                        env=self.env("-all,+msgbox,+dialog"),
                                        stdout=subprocess.DEVNULL, stderr=self.log)
        self.main_window = self.wait_for_window("QUB", timeout=60)
        self.timings["start to window"] = time.monotonic() - started

    def stop(self):
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        if self.display:
            subprocess.run(["wineserver", "-k"], env=self.env(), stderr=subprocess.DEVNULL)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        subprocess.run(["rm", "-rf", self.prefix])

    # -- windows ------------------------------------------------------------------------
    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), capture_output=True,
                              text=True).stdout

    def windows_named(self, name):
        """Viewable top-level windows whose title is exactly name."""
        ids = self.xdotool("search", "--onlyvisible", "--name", f"^{name}$").split()
        return [int(i) for i in ids]

    def wait_for_window(self, name, count=1, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.windows_named(name)
            if len(found) >= count:
                return found[-1]
            time.sleep(0.1)
        raise AssertionError(f"no window titled {name!r} appeared within {timeout} s")

    def wait_until_gone(self, name, count=0, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(self.windows_named(name)) <= count:
                return
            time.sleep(0.1)
        raise AssertionError(f"window titled {name!r} still open after {timeout} s")

    def title(self, window):
        return self.xdotool("getwindowname", str(window)).strip()

    def geometry(self, window):
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env(),
                              capture_output=True, text=True, check=True).stdout
        values = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    # -- input --------------------------------------------------------------------------
    def click(self, x, y, settle=0.8):
        self.xdotool("mousemove", str(int(x)), str(int(y)), "click", "1")
        time.sleep(settle)

    def keys(self, *keys, settle=0.8):
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.2)
        time.sleep(settle)

    def screenshot(self):
        return Screenshot(self.display)

    def idle(self, seconds=0.5):
        time.sleep(seconds)
