"""What a screen reader hears of the QUB window: its accessibility tree and events over
AT-SPI, read as Orca reads them (pyatspi), with the window under openbox in Xvfb (without a
window manager the window never becomes active and keys reach no accessible focus).

The test runs its own session bus and AT-SPI bus. Debian's pyatspi is a module of Debian's
own interpreter: run it with /usr/bin/python3.
Run: tests/e2e/run.sh [BUILD_DIR] test_screen_reader
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from qub_test_case import ARTIFACTS, BINARY, unavailable
from user_steps import skip_unless_available
from window_manager import WindowManager, missing
from xsession import XSession, wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_tools():
    # Only looked for here: imported, pyatspi binds to the session bus of that moment.
    if importlib.util.find_spec("pyatspi") is None:
        return f"no pyatspi for {sys.executable}"
    for tool in ("dbus-daemon", "dbus-send", BUS_LAUNCHER):
        if shutil.which(tool) is None:
            return f"missing {tool}"
    return missing("openbox")


class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        skip_unless_available(unavailable() or missing_tools())
        cls.runtime = tempfile.mkdtemp(prefix="qub-a11y-")
        cls.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   stdout=subprocess.PIPE, text=True,
                                   env=dict(os.environ, XDG_RUNTIME_DIR=cls.runtime))
        address = cls.bus.stdout.readline().strip()
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, XDG_RUNTIME_DIR=cls.runtime)
        cls.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)
        subprocess.run([
            "dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
            "variant:boolean:true"
        ], check=True)
        cls.log = open(os.path.join(ARTIFACTS, "screen-reader.log"), "w")
        cls.session = XSession()
        cls.manager = WindowManager(cls.session, "openbox", cls.log)
        global pyatspi, GLib
        import pyatspi
        from gi.repository import GLib

    @classmethod
    def tearDownClass(cls):
        cls.manager.stop()
        cls.session.close()
        for process in (cls.launcher, cls.bus):
            process.terminate()
            process.wait()
        cls.log.close()
        shutil.rmtree(cls.runtime, ignore_errors=True)

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="qub-a11y-cwd-")
        env = dict(self.session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([os.path.abspath(BINARY)], cwd=self.workdir, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.addCleanup(self.process.wait)
        self.addCleanup(self.process.kill)
        self.events = []
        for kind in ("object:property-change:accessible-name", "object:state-changed:focused",
                     "focus:"):
            pyatspi.Registry.registerEventListener(self.heard, kind)
            self.addCleanup(pyatspi.Registry.deregisterEventListener, self.heard, kind)
        self.app = wait_until(self.application, 15, 0.2, "qub on the AT-SPI bus")
        self.main = int(
            wait_until(
                lambda: self.session.xdotool("search", "--onlyvisible", "--pid", self.process.pid,
                                             check=False).split(), 15, 0.1, "the window")[0])
        time.sleep(0.5)

    # -- the screen reader's side -----------------------------------------------------------
    def heard(self, event):
        try:
            self.events.append(
                (event.type, event.source.getRoleName(), event.source.name, event.detail1))
        except Exception:  # a source gone since
            pass

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "qub":
                return app
        return None

    def find(self, root, predicate):
        """The first accessible below root (itself included) that predicate accepts."""
        stack = [root]
        while stack:
            node = stack.pop(0)
            if node is None:
                continue
            if predicate(node):
                return node
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return None

    def wait_to_hear(self, what, test, timeout=5):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump(0.1)
            if any(test(*event) for event in self.events):
                return
        self.fail(f"did not hear {what}; heard {self.events[-12:]}")

    def keys(self, *keys):
        self.session.xdotool("windowactivate", "--sync", self.main, check=False)
        for key in keys:
            self.session.xdotool("key", key)
            time.sleep(0.3)

    # -- tests ----------------------------------------------------------------------------
    def test_the_board_is_named_and_a_new_status_is_heard(self):
        board = self.find(self.app, lambda n: n.name.startswith("QUB board"))
        self.assertIsNotNone(board, "no accessible named after the game's board")
        self.assertEqual(board.name, "QUB board")
        self.keys("a")  # the computer's move: its rule goes to the title
        self.wait_to_hear(
            "the board's new status", lambda kind, role, name, detail: kind.endswith(
                "accessible-name") and name.startswith("QUB board: "))

    def test_the_menu_bars_keyboard_mode_moves_the_focus_over_the_titles(self):
        self.keys("F10")
        self.wait_to_hear(
            "the focus on Game",
            lambda kind, role, name, detail: role == "menu item" and name == "Game" and
            (kind == "focus:" or detail == 1))
        self.keys("Right")
        self.wait_to_hear(
            "the focus on Computer",
            lambda kind, role, name, detail: role == "menu item" and name == "Computer" and
            (kind == "focus:" or detail == 1))
        self.keys("Escape")

    def test_the_help_and_about_texts_are_read_as_text(self):
        for title, keys, first_line in (("QUB Controls:", ("alt+h", "h"), "QUB Help:"),
                                        ("About", ("alt+slash",), "QUB")):
            self.keys(*keys)
            dialog = wait_until(
                lambda: self.find(self.app, lambda n: n.name == title and n.getRoleName() ==
                                  "dialog"), 10, 0.2, f"the {title} dialog in the tree")
            texts = [n.name for n in self.all_below(dialog) if n.getRoleName() == "label"]
            self.assertTrue(any(text.startswith(first_line) for text in texts),
                            f"{title}: labels {texts}")
            self.assertTrue(all(texts), f"{title}: an unnamed text among {texts}")
            self.keys("Escape")
            wait_until(lambda: not self.find(self.app, lambda n: n.name == title), 10, 0.2,
                       f"the {title} dialog to close")

    def all_below(self, root):
        found, stack = [], [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return found


if __name__ == "__main__":
    unittest.main(verbosity=2)
