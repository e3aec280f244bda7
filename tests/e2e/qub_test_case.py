"""The fixture of the end-to-end tests: one X server for all, a fresh game window in a fresh
working folder for each test, and the steps a user takes, checked against the screen.

QUB_BINARY names the window (default build/shell/qt/qub); screenshots and logs of the tests
go to QUB_E2E_ARTIFACTS (default: a temporary folder).
"""
import os
import tempfile
import time
import unittest

from board_checks import board_mismatches
from game_model import Game
from qub_window import QubWindow
from xsession import XSession, missing_tools, wait_until

BINARY = os.environ.get("QUB_BINARY", "build/shell/qt/qub")
ARTIFACTS = os.environ.get("QUB_E2E_ARTIFACTS") or tempfile.mkdtemp(prefix="qub-e2e-")
SAVE_FILE = "QuickSave.sav"
# CI sets this: there a missing binary or tool is a failure, not a reason to skip.
REQUIRED = os.environ.get("QUB_E2E_REQUIRED") == "1"


def unavailable():
    if missing_tools():
        return f"missing X tools: {', '.join(missing_tools())}"
    if not os.access(BINARY, os.X_OK):
        return f"no qub binary at {BINARY}"
    return None


class QubTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        reason = unavailable()
        if reason and REQUIRED:
            raise RuntimeError(reason)
        if reason:
            raise unittest.SkipTest(reason)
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
    def assert_board(self, game=None, view=None, what="the board", timeout=5):
        game = game or self.game
        problems = []

        def matches(shot):
            problems[:] = board_mismatches(self.qub, shot, game, view)
            return not problems
        try:
            return self.qub.wait_for_screen(matches, what, timeout)
        except TimeoutError:
            self.fail(f"{what} is not as expected:\n  " + "\n  ".join(problems))

    def click_pole(self, x, y):
        point = self.qub.view.pole_point(self.game, x, y)
        self.qub.click(point)
        return self.game.play(x, y)

    def play_by_mouse(self, poles):
        for x, y in poles:
            self.click_pole(x, y)
            self.assert_board(what=f"the board after a click on pole {(x, y)}")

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

    def wait_for_client(self, expected, what):
        return self.qub.wait_for_screen(lambda s: self.qub.client_region(s) == expected, what)

    def wait_for_client_change(self, before, what):
        return self.qub.wait_for_screen(lambda s: self.qub.client_region(s) != before, what)

    def open_menu_by_mouse(self, menu_key):
        """Clicks a menu bar title and returns the popup window; the title's place is found
        by opening the same menu from the keyboard once."""
        before = set(self.qub.own_windows())
        titles = self.__dict__.setdefault("menu_title_x", {})
        if menu_key not in titles:
            self.qub.key(menu_key)
            popup = wait_until(lambda: [w for w in self.qub.own_windows() if w not in before],
                               5, what="the menu popup")[0]
            titles[menu_key] = self.session.window_geometry(popup)[0]
            self.qub.key("Escape", "Escape")
            wait_until(lambda: popup not in self.qub.own_windows(), 5,
                       what="the popup to close")
        popup_x = titles[menu_key]
        _, y0, _, _ = self.qub.geometry
        self.qub.click_root(popup_x + 12, y0 + self.qub.client_top // 2)
        return wait_until(lambda: [w for w in self.qub.own_windows() if w not in before],
                          5, what="the menu popup")[0]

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
        darkest = min(sum(shot.pixel(px, py)) for px in range(x + 4, x + width * 2 // 3)
                      for py in range(top, bottom))
        self.qub.key("Escape", "Escape")
        wait_until(lambda: popup not in self.qub.own_windows(), 5, what="the menu to close")
        return darkest < 3 * 80

