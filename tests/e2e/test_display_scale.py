"""The QUB window's picture and boxes on real screens, under the window managers people use
(openbox, xfwm4), in Xvfb: the board keeps its share of the client area when the window
fills a 1920 x 1080 screen, and on a 1280 x 960 screen, at Qt scale factors 1 and 2, the
window and every box lie wholly on the screen, the boxes centred over the game's window,
and the win box shows its whole text (read by OCR).

Run: tests/e2e/run.sh [BUILD_DIR] test_display_scale
"""
import os
import subprocess
import tempfile
import time
import unittest

from test_window_managers import ManagedSession
from xsession import wait_until

WIN_TEXT = "The Game Has been won"


def reddish(pixel):
    """The wire frame while player 1 is to move, also blended with the grey at its edges."""
    return pixel[0] > 200 and pixel[1] < 150 and pixel[2] < 150


def red_extent(shot, left, top, right, bottom):
    """(left, top, right, bottom) of the red in the rectangle, or None."""
    rows = [
        y for y in range(top, bottom) if any(
            reddish(shot.pixel(x, y)) for x in range(left, right, 2))
    ]
    cols = [
        x for x in range(left, right) if any(
            reddish(shot.pixel(x, y)) for y in range(top, bottom, 2))
    ]
    return (cols[0], rows[0], cols[-1] + 1, rows[-1] + 1) if rows and cols else None


def inside(inner, outer, slack=0):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return ox - slack <= x and oy - slack <= y and x + w <= ox + ow + slack and \
        y + h <= oy + oh + slack


def box_text(session, box, artifact):
    """The text in the box's client area as OCR reads it, one line."""
    x, y, width, height = session.window_geometry(box)
    with tempfile.TemporaryDirectory(prefix="qub-ocr-") as folder:
        shot = os.path.join(folder, "screen.png")
        part = os.path.join(folder, "box.png")
        session.save_screenshot(shot)
        subprocess.run([
            "convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-colorspace", "Gray",
            "-resize", "400%", "-normalize", part
        ], check=True)
        subprocess.run(["cp", part, artifact], check=False)
        env = dict(os.environ, OMP_THREAD_LIMIT="1")
        out = subprocess.run(["tesseract", part, "-", "--psm", "6"], env=env, capture_output=True,
                             text=True, timeout=120).stdout
    return " ".join(out.split())


class ManagedScreen(ManagedSession):
    """A screen of this size with the manager running, for one test class."""
    SCREEN = (1280, 960)
    PREFIX = "scale"


class BoxesOnTheScreen(ManagedScreen):
    def assert_over_the_window(self, qub, box, what):
        screen = (0, 0) + self.SCREEN
        shown = self.session.outer_geometry(box)
        window = self.session.outer_geometry(qub.main)
        self.assertTrue(inside(window, screen), f"the window at {window} is off the screen")
        self.assertTrue(inside(shown, screen), f"{what} at {shown} is off the screen")
        if shown[2] <= window[2] and shown[3] <= window[3]:  # (xfwm4 frames Help taller)
            self.assertTrue(inside(shown, window), f"{what} at {shown} is not over the window "
                            f"at {window}")
        for axis in (0, 1):
            middle = shown[axis] + shown[axis + 2] / 2
            self.assertLessEqual(abs(middle - (window[axis] + window[axis + 2] / 2)), 3,
                                 f"{what} at {shown} is not centred over {window}")

    def test_boxes_open_over_the_window_and_the_win_box_shows_its_text(self):
        for scale in ("1", "2"):
            with self.subTest(scale=scale):
                qub = self.start(scale)
                help_box = qub.open_box("QUB Controls:", "alt+h", "h")
                time.sleep(0.5)
                self.assert_over_the_window(qub, help_box, f"Help at scale {scale}")
                qub.close_box(help_box, "Escape")
                # The computer plays both sides until one of them wins.
                qub.keys()
                box = None
                for _ in range(64):
                    self.session.xdotool("key", "a")
                    time.sleep(0.15)
                    boxes = [w for w in qub.named("QUB") if w != qub.main]
                    if boxes:
                        box = boxes[0]
                        break
                self.assertIsNotNone(box, "no win in 64 computer moves")
                time.sleep(0.5)
                self.assert_over_the_window(qub, box, f"the win box at scale {scale}")
                text = box_text(self.session, box, self.artifact(f"win-{scale}.png"))
                self.assertIn(WIN_TEXT.lower(), text.lower(),
                              f"the win box at scale {scale} reads {text!r}")
                qub.close_box(box, "Return")
                qub.stop()


class BoardFillsTheScreen(ManagedScreen):
    SCREEN = (1920, 1080)

    def board_share(self, qub):
        """The start view's height over the client area's smaller side, from a screenshot."""
        x, y, width, height = self.session.window_geometry(qub.main)
        shot = self.session.screenshot()
        # The client area is what lies below the menu bar: the board's grey up the right edge.
        grey = shot.pixel(x + width - 2, y + height - 2)
        top = y + height - 2
        while top > y and shot.pixel(x + width - 2, top - 1) == grey:
            top -= 1
        board = red_extent(shot, x, top, x + width, y + height)
        self.assertIsNotNone(board, "no board shown")
        client = (width, y + height - top)
        return (board[3] - board[1]) / min(client), client, board

    def test_the_board_keeps_its_share_of_a_larger_client_area(self):
        qub = self.start()
        opening, client, board = self.board_share(qub)
        print(f"\n{self.MANAGER}: opening client {client}, board {board}, share {opening:.3f}")
        left, right, top, bottom = self.session.frame_extents(qub.main)
        width, height = self.SCREEN
        self.session.xdotool("windowmove", "--sync", qub.main, left, top, check=False)
        self.session.xdotool("windowsize", "--sync", qub.main, width - left - right,
                             height - top - bottom, check=False)
        wait_until(lambda: self.session.window_geometry(qub.main)[2] > 1500, 10, 0.2,
                   "the window to fill the screen")
        time.sleep(1)
        self.session.save_screenshot(self.artifact("filled.png"))
        share, client, board = self.board_share(qub)
        print(f"{self.MANAGER}: filled client {client}, board {board}, share {share:.3f}")
        self.assertGreater(share, 0.97 * opening)
        self.assertTrue(
            inside((board[0], board[1], board[2] - board[0], board[3] - board[1]),
                   (0, 0) + self.SCREEN))


class OpenboxBoxes(BoxesOnTheScreen, unittest.TestCase):
    MANAGER = "openbox"


class Xfwm4Boxes(BoxesOnTheScreen, unittest.TestCase):
    MANAGER = "xfwm4"


class OpenboxFilled(BoardFillsTheScreen, unittest.TestCase):
    MANAGER = "openbox"


class Xfwm4Filled(BoardFillsTheScreen, unittest.TestCase):
    MANAGER = "xfwm4"


if __name__ == "__main__":
    unittest.main(verbosity=2)
