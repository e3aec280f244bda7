"""The fixture of the page's end-to-end tests: a fresh headless Chromium with its own profile
(its own storage) for each test, the page opened from the disk, and the steps a user takes,
checked against the screen.

QUB_PAGE names the page (default build-web/qub.html); QUB_HEADLESS the windowless program
(default build/shell/headless/qub-headless); screenshots go to QUB_E2E_ARTIFACTS.
"""
import functools
import http.server
import os
import pathlib
import shutil
import tempfile
import threading
import unittest

from browser import missing_tools, start_browser
from game_model import Game
from user_steps import UserSteps, skip_unless_available
from web_page import QubPage
from xsession import wait_until

PAGE = os.path.abspath(os.environ.get("QUB_PAGE", "build-web/qub.html"))
HEADLESS = os.path.abspath(os.environ.get("QUB_HEADLESS", "build/shell/headless/qub-headless"))
ARTIFACTS = os.environ.get("QUB_E2E_ARTIFACTS") or tempfile.mkdtemp(prefix="qub-web-e2e-")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def unavailable():
    if missing_tools():
        return f"missing: {', '.join(missing_tools())}"
    if not os.path.exists(PAGE):
        return f"no page at {PAGE}"
    return None


class WebTestCase(UserSteps, unittest.TestCase):
    scale = 1  # the device pixel ratio of the browser
    # The browser's view, which the game's window fills: as high as the desktop window opens,
    # where the picture is the program's pixel for pixel (display scale 1; a headless browser
    # is at least 500 wide), and small enough that reading a whole client area from a
    # screenshot stays quick.
    viewport = (500, 400)
    served = False  # from a server on localhost, else opened from the disk

    @classmethod
    def setUpClass(cls):
        skip_unless_available(unavailable())
        cls.url = pathlib.Path(PAGE).as_uri()
        if cls.served:
            handler = functools.partial(QuietHandler, directory=os.path.dirname(PAGE))
            cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
            threading.Thread(target=cls.server.serve_forever, daemon=True).start()
            cls.url = f"http://127.0.0.1:{cls.server.server_port}/{os.path.basename(PAGE)}"

    @classmethod
    def tearDownClass(cls):
        if cls.served:
            cls.server.shutdown()
            cls.server.server_close()

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="qub-web-e2e-")
        self.downloads = os.path.join(self.scratch, "downloads")
        os.makedirs(self.downloads)
        self.driver = start_browser(os.path.join(self.scratch, "profile"), self.downloads,
                                    *self.viewport, scale=self.scale)
        self.qub = QubPage(self.driver, self.url, self.scale)
        self.game = Game()

    def tearDown(self):
        if any(error for _, error in getattr(self._outcome, "errors", []) if error):
            self.driver.save_screenshot(os.path.join(ARTIFACTS, self.id().split(".")[-1] + ".png"))
        self.driver.quit()
        shutil.rmtree(self.scratch, ignore_errors=True)

    # -- helpers --------------------------------------------------------------------------
    def save_by_keyboard(self):
        self.qub.key("alt+g", "s")
        self.qub.confirm_box("Saved")

    def client_now(self):
        return self.qub.client_region(self.qub.screenshot())

    def downloaded(self, name="QuickSave.sav", timeout=10):
        path = os.path.join(self.downloads, name)
        wait_until(lambda: os.path.exists(path) and not os.path.exists(path + ".crdownload"),
                   timeout, 0.1, f"the download of {name}")
        with open(path, "rb") as f:
            return f.read()

    def save_reload_and_load(self):
        """Three moves, Save, a reload of the page: an empty board; Load: the saved game."""
        self.play_by_mouse([(0, 0), (1, 2), (3, 1)])
        self.save_by_keyboard()
        saved = Game()
        for pole in [(0, 0), (1, 2), (3, 1)]:
            saved.play(*pole)
        self.qub.reload()
        self.game = Game()
        self.assert_board(what="the empty board after the reload")
        self.qub.key("alt+g", "l")
        self.qub.confirm_box("Loaded")
        self.game = saved
        self.assert_board(what="the game loaded after the reload")
