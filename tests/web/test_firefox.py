"""The page in a second engine: Debian's Firefox ESR in a private X server, opened from the
disk, driven by real input (xdotool: there is no driver for it here) and checked by
screenshots of the screen. The page's parts are found on the screen by their colours.

Run: .ci/steps/47-firefox.sh, or with QUB_PAGE and QUB_HEADLESS set:
  PYTHONPATH=tests/web:tests/e2e /usr/bin/python3 -m unittest -v test_firefox
"""
import math
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

from board_checks import board_mismatches
from game_model import Game
from headless import computer_rule
from qub_window import near
from scene import CentredView
from user_steps import skip_unless_available
from xsession import XSession, end_process, missing_tools, wait_until

PAGE = os.path.abspath(os.environ.get("QUB_PAGE", "build-web/qub.html"))
HEADLESS = os.path.abspath(os.environ.get("QUB_HEADLESS", "build/shell/headless/qub-headless"))
FIREFOX = os.environ.get("QUB_FIREFOX", "firefox-esr")
# The desktop window's outer size when it opens (shell/resources/resource_ids.h).
OPENING_OUTER = 400
CAPTION_BLUE = (10, 36, 106)
LIGHT_GREY = (192, 192, 192)
FACE_GREY = (212, 208, 200)
# A quiet first start: no welcome page, no default-browser question, nothing fetched.
PREFERENCES = """
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("extensions.update.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
"""


class ScreenPage:
    """The page's window as the screen shows it: what board_checks reads."""
    def __init__(self, session, window):
        self.session = session
        self.window = window
        self.client_top = 0
        self.find()

    def find(self):
        """Finds the client area: below the caption (blue) and the menu bar, the light grey
        that runs down the board's left edge."""
        x, y, width, height = self.session.window_geometry(self.window)
        shot = self.session.screenshot()
        column = x + 1
        top = next(row for row in range(y, y + height) if shot.pixel(column, row) == CAPTION_BLUE)
        client = next(row for row in range(top, y + height)
                      if shot.pixel(column, row) == LIGHT_GREY)
        bottom = next(row for row in range(client, y + height + 1)
                      if shot.pixel(column, row) != LIGHT_GREY)
        # The caption's top row is blue from the page's left edge to its right.
        right = next(col for col in range(column, x + width + 1)
                     if shot.pixel(col, top + 1) != CAPTION_BLUE)
        self.caption_top = top
        self.frame = (x, y, width, height)
        # The display scale, as the page's rule has it with a mouse: the client area's smaller
        # side over the one the page's window would leave at 400 x 400 (its caption, menu bar
        # and links, down to the view's bottom, taken off), never below 1.
        css = (right - x, bottom - client)
        chrome = (y + height - top) - css[1]
        self.display = max(1.0, min(css) / min(OPENING_OUTER, OPENING_OUTER - chrome))
        self.css = css  # the client area in CSS pixels, the screen's here
        program = tuple(math.ceil(v / self.display - 1e-9) for v in css)
        self.geometry = (x, client) + program
        self.view = CentredView(*program)
        return shot

    def to_root(self, point):
        """The screen pixel in the middle of one of the program's client pixels."""
        if self.display == 1:
            return self.geometry[0] + point[0], self.geometry[1] + point[1]
        return (int(self.geometry[0] + (point[0] + 0.5) * self.display),
                int(self.geometry[1] + (point[1] + 0.5) * self.display))

    def client_pixel(self, shot, point):
        return shot.pixel(*self.to_root(point))

    def client_has_colour(self, shot, point, colour, reach=1):
        # Every screen pixel of those client pixels.
        d = self.display
        left = int(self.geometry[0] + (point[0] - reach) * d)
        top = int(self.geometry[1] + (point[1] - reach) * d)
        right = int(self.geometry[0] + (point[0] + reach + 1) * d)
        bottom = int(self.geometry[1] + (point[1] + reach + 1) * d)
        return any(
            near(shot.pixel(u, v), colour) for u in range(left, right + 1)
            for v in range(top, bottom + 1))

    def background(self, shot):
        _, _, width, height = self.geometry
        return self.client_pixel(shot, (width - 2, height - 2))

    def title(self):
        return self.session.window_name(self.window)

    def click(self, point):
        x, y = self.to_root(point)
        self.session.xdotool("mousemove", x, y, "click", 1)

    def key(self, name):
        self.session.xdotool("windowfocus", self.window)
        self.session.xdotool("key", name)


class FirefoxPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = [tool for tool in missing_tools() + [FIREFOX] if shutil.which(tool) is None]
        if not os.path.exists(PAGE):
            missing.append(PAGE)
        skip_unless_available(f"missing: {', '.join(missing)}" if missing else None)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="qub-firefox-")
        profile = os.path.join(self.scratch, "profile")
        os.makedirs(profile)
        with open(os.path.join(profile, "user.js"), "w") as f:
            f.write(PREFERENCES)
        self.session = XSession(1024, 768)
        env = dict(self.session.env, HOME=self.scratch)
        self.firefox = subprocess.Popen([
            FIREFOX, "--no-remote", "--new-instance", "--profile", profile, "--width", "900",
            "--height", "700",
            pathlib.Path(PAGE).as_uri()
        ], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_until(
            lambda: next(iter(self.session.visible_windows("Mozilla Firefox")), None), 60, 0.2,
            "Firefox's window")
        wait_until(lambda: self.session.window_name(window).startswith("QUB"), 30, 0.2,
                   "the page's title")
        self.page = wait_until(lambda: self.try_page(window), 30, 0.3, "the page's window")
        self.game = Game()

    def try_page(self, window):
        try:
            page = ScreenPage(self.session, window)
        except StopIteration:
            return None
        return page if page.geometry[3] > 100 else None

    def tearDown(self):
        if any(error for _, error in getattr(self._outcome, "errors", []) if error):
            artifacts = os.environ.get("QUB_E2E_ARTIFACTS")
            if artifacts:
                self.session.save_screenshot(
                    os.path.join(artifacts,
                                 self.id().split(".")[-1] + ".png"))
        end_process(self.firefox, timeout=10)
        self.session.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def assert_board(self, game, what):
        problems = []

        def matches():
            shot = self.session.screenshot()
            problems[:] = board_mismatches(self.page, shot, game)
            return not problems

        try:
            wait_until(matches, 10, 0.2, what)
        except TimeoutError:
            self.fail(f"{what} is not as expected:\n  " + "\n  ".join(problems))

    def test_plays_from_the_disk_and_fits_a_narrow_window(self):
        page = self.page
        x, _, width, _ = page.frame
        self.assertEqual(page.css[0], width, "the board does not take the window's width")
        self.assert_board(self.game, "the empty board")

        # A click drops a ball.
        point = page.view.pole_point(self.game, 2, 1)
        page.click(point)
        self.game.play(2, 1)
        self.assert_board(self.game, "the board after a click")

        # A names its rule in the title, as the program without a window says.
        rule, game = computer_rule(HEADLESS, page.geometry[2:],
                                   [f"lclick {point[0]} {point[1]}", "key A"])
        page.key("a")
        wait_until(lambda: page.title().startswith(rule + " "), 10, 0.2, "the computer's rule")
        self.assert_board(game, "the board after A")

        # The narrowest window Firefox allows: the page follows, nothing is cut off.
        self.session.xdotool("windowsize", page.window, 360, 640)
        wait_until(lambda: self.session.window_geometry(page.window)[2] < width, 10, 0.2,
                   "the narrower window")
        narrow = self.session.window_geometry(page.window)[2]

        def followed():
            shot = page.find()
            x, _, width, _ = page.frame
            caption = page.caption_top + 10
            close_box = any(
                near(shot.pixel(px, caption), FACE_GREY, 8)
                for px in range(x + width - 24, x + width - 2))
            return shot if close_box and page.css[0] == width == narrow else None

        try:
            shot = wait_until(followed, 10, 0.3, "the page to follow the window")
        except TimeoutError:
            self.fail(f"the page in a window {narrow} wide is cut off: its close box is not "
                      f"at the caption's right end")
        x, y, width, height = page.frame
        self.assertTrue(near(shot.pixel(x + 3, y + height - 3), FACE_GREY, 8),
                        "the storage links' strip is not at the window's bottom")
        self.assert_board(game, "the board in the narrow window")


if __name__ == "__main__":
    unittest.main(verbosity=2)
