"""A window manager on an X session of the tests, and what it shows around a window: the
frame it draws (the caption read by OCR), the actions it offers, whether a window is in sight.

openbox starts as it is; xfwm4 needs a session bus for its settings (dbus-run-session).
"""
import os
import shutil
import subprocess
import tempfile
import time

from xsession import end_process, wait_until

COMMANDS = {
    "openbox": ["openbox"], "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off"],
}


def missing(name):
    """What this machine lacks to run the manager and read its captions, or None."""
    tools = {
        COMMANDS[name][0], COMMANDS[name][-2] if name == "xfwm4" else name, "tesseract", "xprop",
        "convert"
    }
    absent = sorted(tool for tool in tools if shutil.which(tool) is None)
    return f"missing {', '.join(absent)}" if absent else None


class WindowManager:
    def __init__(self, session, name, log):
        self.session = session
        self.name = name
        # No accessibility bridge for the manager itself: xfwm4 would start an AT-SPI bus that
        # outlives its session.
        env = dict(session.env, NO_AT_BRIDGE="1", GTK_A11Y="none")
        self.process = subprocess.Popen(COMMANDS[name], env=env, stdout=log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        wait_until(self._running, 15, 0.1, f"{name} to manage the screen")

    def _running(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"{self.name} exited with code {self.process.returncode}")
        out = self.session.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return b"window id" in out.stdout

    def stop(self):
        end_process(self.process, group=True)

    # -- what the manager shows ------------------------------------------------------------
    def allowed_actions(self, window):
        out = self.session.run(
            ["xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS"], check=False).stdout.decode()
        return {a.strip().replace("_NET_WM_ACTION_", "") for a in out.split("=", 1)[-1].split(",")}

    def caption_text(self, window, artifacts=None):
        """The title bar above the window as OCR reads it, its readings joined by " | "."""
        x, y, width, _ = self.session.window_geometry(window)
        left, right, top, _ = self.session.frame_extents(window)
        if top <= 0:
            return ""
        with tempfile.TemporaryDirectory(prefix="qub-ocr-") as folder:
            shot = os.path.join(folder, "screen.png")
            bar = os.path.join(folder, "bar.png")
            self.session.save_screenshot(shot)
            subprocess.run([
                "convert", shot, "-crop", f"{width + left + right}x{top}+{x - left}+"
                f"{y - top}", "+repage", "-colorspace", "Gray", "-resize", "400%", "-normalize", bar
            ], check=True)
            if artifacts:
                shutil.copy(bar, artifacts)
            # Read as one line and as scattered words: the window icon and the buttons beside
            # the caption throw one or the other off, depending on the theme.
            # One thread: tesseract's own threads crawl on a machine busy with other tests.
            env = dict(os.environ, OMP_THREAD_LIMIT="1")
            readings = [
                subprocess.run(["tesseract", bar, "-", "--psm", mode], env=env, capture_output=True,
                               text=True, timeout=120).stdout for mode in ("7", "11")
            ]
        return " | ".join(" ".join(r.split()) for r in readings)

    def in_sight(self, window):
        out = self.session.run(["xwininfo", "-id", str(window)], check=False).stdout.decode()
        return "IsViewable" in out

    def minimise(self, window):
        """Asks the manager to minimise the window, as its title-bar button does."""
        self.session.xdotool("windowminimize", window, check=False)
        time.sleep(0.1)
