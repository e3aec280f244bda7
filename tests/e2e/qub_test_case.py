"""The fixture of the end-to-end tests: one X server for all, a fresh game window in a fresh
working folder for each test, and the steps a user takes, checked against the screen.

QUB_BINARY names the window (default build/shell/qt/qub); screenshots and logs of the tests
go to QUB_E2E_ARTIFACTS (default: a temporary folder).
"""
import os
import tempfile
import time
import unittest

from game_model import Game
from qub_window import QubWindow
from user_steps import UserSteps, skip_unless_available
from xsession import XSession, missing_tools, wait_until

BINARY = os.environ.get("QUB_BINARY", "build/shell/qt/qub")
ARTIFACTS = os.environ.get("QUB_E2E_ARTIFACTS") or tempfile.mkdtemp(prefix="qub-e2e-")
SAVE_FILE = "QuickSave.sav"


def unavailable():
    if missing_tools():
        return f"missing X tools: {', '.join(missing_tools())}"
    if not os.access(BINARY, os.X_OK):
        return f"no qub binary at {BINARY}"
    return None


class QubTestCase(UserSteps, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        skip_unless_available(unavailable())
        cls.session = XSession()

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="qub-e2e-cwd-")
        self.log = open(os.path.join(ARTIFACTS, self.id().split(".")[-1] + ".log"), "w")
        self.qub = QubWindow(self.session, os.path.abspath(BINARY), self.workdir, self.log)
        self.game = Game()

    def tearDown(self):
        if any(error for _, error in getattr(self._outcome, "errors", []) if error):
            self.session.save_screenshot(os.path.join(ARTIFACTS, self.id().split(".")[-1] + ".png"))
        # Close any box left open so the next test starts on a clean screen.
        for box in self.qub.boxes() + self.qub.boxes("About") + self.qub.boxes("QUB Controls:"):
            self.session.xdotool("windowfocus", box, check=False)
            self.session.xdotool("key", "Escape", check=False)
        self.qub.stop()
        self.log.close()

    # -- helpers --------------------------------------------------------------------------
    def saved_bytes(self):
        path = os.path.join(self.workdir, SAVE_FILE)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def save_by_keyboard(self):
        self.qub.key("alt+g")
        time.sleep(0.3)
        self.qub.key("s")
        self.qub.confirm_box()

    def client_now(self):
        return self.qub.client_region(self.session.screenshot())

    def open_menu_by_mouse(self, menu_key):
        """Clicks a menu bar title and returns the popup window; the title's place is found
        by opening the same menu from the keyboard once."""
        before = set(self.qub.own_windows())
        titles = self.__dict__.setdefault("menu_title_x", {})
        if menu_key not in titles:
            self.qub.key(menu_key)
            popup = wait_until(lambda: [w for w in self.qub.own_windows() if w not in before], 5,
                               what="the menu popup")[0]
            titles[menu_key] = self.session.window_geometry(popup)[0]
            self.qub.key("Escape", "Escape")
            wait_until(lambda: popup not in self.qub.own_windows(), 5, what="the popup to close")
        popup_x = titles[menu_key]
        _, y0, _, _ = self.qub.geometry
        self.qub.click_root(popup_x + 12, y0 + self.qub.client_top // 2)
        return wait_until(lambda: [w for w in self.qub.own_windows() if w not in before], 5,
                          what="the menu popup")[0]

    def click_menu_item(self, popup, index, count):
        x, y, width, height = self.session.window_geometry(popup)
        self.qub.click_root(x + width // 3, y + int((index + 0.5) * height / count))

    def redo_item_enabled(self):
        """Opens the Game menu and reads whether "Redo Move" is drawn in plain black text or
        greyed out."""
        popup = self.open_menu_by_mouse("alt+g")
        time.sleep(0.3)
        shot = self.session.screenshot()
        x, y, width, height = self.session.window_geometry(popup)
        top, bottom = y + 5 * height // 8 + 3, y + 6 * height // 8 - 3
        darkest = min(
            sum(shot.pixel(px, py)) for px in range(x + 4, x + width * 2 // 3)
            for py in range(top, bottom))
        self.qub.key("Escape", "Escape")
        wait_until(lambda: popup not in self.qub.own_windows(), 5, what="the menu to close")
        return darkest < 3 * 80
