"""A running qub.exe under Wine on its own X server, driven by real X input events: the X
session (Xvfb, screenshots, xdotool, geometry) is the end-to-end tests' own
(tests/e2e/xsession.py), with Wine's prefix and settings on top.

Wine runs with its X11 driver's Managed=N: no window manager is involved and Wine draws the
frame, caption and menu bar itself, so a Win32 top-level window is one X window whose
geometry is the Windows outer window rectangle in screen coordinates. Under a window manager
(QUB_E2E_WINDOW_MANAGER, as the end-to-end tests take it) the manager frames Wine's windows.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from xsession import XSession, wait_until  # noqa: E402


class WineSession:
    def __init__(self, exe, workdir, log):
        self.exe = exe
        self.workdir = workdir
        self.log = log
        self.x = None
        self.program = None
        self.prefix = tempfile.mkdtemp(prefix="qub-wineprefix-")
        self.timings = {}

    # -- environment -------------------------------------------------------------------
    def env(self, debug="-all"):
        env = dict(self.x.env)
        env.update(WINEPREFIX=self.prefix, WINEARCH="win32", WINEDEBUG=debug,
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def start_display(self):
        self.x = XSession()

    def prepare_prefix(self):
        started = time.monotonic()
        subprocess.run(["wineboot", "--init"], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Under a window manager (QUB_E2E_WINDOW_MANAGER) it frames Wine's windows.
        managed = self.x.window_manager is not None
        for name in () if managed else ("Managed", "Decorated"):
            subprocess.run([
                "wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", name, "/d", "N", "/f"
            ], env=self.env(), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        if self.x:
            subprocess.run(["wineserver", "-k"], env=self.env(), stderr=subprocess.DEVNULL)
            self.x.close()
        subprocess.run(["rm", "-rf", self.prefix])

    # -- windows ------------------------------------------------------------------------
    def windows_named(self, name):
        """Viewable top-level windows whose title is exactly name."""
        return self.x.visible_windows(f"^{name}$")

    def wait_for_window(self, name, count=1, timeout=10):
        found = wait_until(
            lambda: (lambda ids: ids if len(ids) >= count else None)(self.windows_named(name)),
            timeout, 0.1, f"a window titled {name!r}")
        return found[-1]

    def wait_until_gone(self, name, count=0, timeout=10):
        wait_until(lambda: len(self.windows_named(name)) <= count, timeout, 0.1,
                   f"the window titled {name!r} to close")

    def title(self, window):
        return self.x.window_name(window)

    def geometry(self, window):
        return self.x.window_geometry(window)

    # -- input --------------------------------------------------------------------------
    def click(self, x, y, settle=0.8):
        self.x.xdotool("mousemove", int(x), int(y), "click", 1)
        time.sleep(settle)

    def keys(self, *keys, settle=0.8):
        for key in keys:
            self.x.xdotool("key", key)
            time.sleep(0.2)
        time.sleep(settle)

    def screenshot(self):
        return self.x.screenshot()
