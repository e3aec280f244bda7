"""What a user does on the board and what the tests expect to see, for every window the game
runs in: the desktop window (qub_test_case) and the page (tests/web/web_test_case) mix this in.

A fixture provides `self.qub` (its window: click, key, view, client_region, client_pixel,
wait_for_screen), `self.game` (the model of the game being played) and `client_now()`.
"""
import os
import unittest

from board_checks import board_mismatches
from qub_window import near
from scene import BLUE

# CI sets this: there a missing program or tool is a failure, not a reason to skip.
REQUIRED = os.environ.get("QUB_E2E_REQUIRED") == "1"


def skip_unless_available(reason):
    """Skips the tests when reason names what is missing, or fails them where CI requires it."""
    if reason and REQUIRED:
        raise RuntimeError(reason)
    if reason:
        raise unittest.SkipTest(reason)


class UserSteps:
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
        """Clicks the pole's point; returns the client point clicked and the model's move."""
        point = self.qub.view.pole_point(self.game, x, y)
        self.qub.click(point)
        return point, self.game.play(x, y)

    def play_by_mouse(self, poles):
        """Clicks the poles in turn; returns the client points clicked."""
        points = []
        for x, y in poles:
            point, _ = self.click_pole(x, y)
            points.append(point)
            self.assert_board(what=f"the board after a click on pole {(x, y)}")
        return points

    def wait_for_client(self, expected, what):
        return self.qub.wait_for_screen(lambda s: self.qub.client_region(s) == expected, what)

    def wait_for_client_change(self, before, what):
        return self.qub.wait_for_screen(lambda s: self.qub.client_region(s) != before, what)

    def zoom_and_resize_balls(self, centred):
        """Up and Down zoom, C centres again, Right and Left change the ball size; each step
        is checked against the projection, and the view ends as centred."""
        self.qub.key("Up")
        self.assert_board(view=self.qub.view.with_changes(zoom=1.1), what="the view zoomed in")
        self.qub.key("Down")
        self.assert_board(view=self.qub.view.with_changes(zoom=1.1 * 0.9),
                          what="the view zoomed back out")
        self.qub.key("c")
        self.wait_for_client(centred, "the centred view after zooming")

        self.qub.key(*["Right"] * 5)
        larger = self.qub.view.with_changes(ball_radius=20)
        shot = self.assert_board(view=larger, what="larger balls")
        # Just inside the larger ball and well outside the ball of radius 15.
        cx, cy, r, _ = larger.ball_circle((3, 3, 0))
        self.assertTrue(near(self.qub.client_pixel(shot, (int(cx + r - 3), int(cy))), BLUE))
        self.qub.key(*["Left"] * 5)
        self.wait_for_client(centred, "the balls back at their size")
