"""The page's first frame needs nothing but the page: a screenshot tool that only loads the
page from the disk and takes its picture (`chromium --headless --screenshot`, no driver, no
storage the browser opens in time) shows the board where the program puts it.

Run: tests/web/run.sh (or python3 -m unittest test_plain_screenshot with its environment)
"""
import os
import subprocess
import tempfile
import unittest

from browser import CHROMIUM
from qub_window import near
from scene import CentredView, PLAYER_COLOURS
from web_test_case import PAGE, unavailable

LIGHT_GREY = (192, 192, 192)


def client_area(picture):
    """The client area's rectangle (x, y, width, height): the light grey run across the
    picture's middle row and down its middle column, where no grid line crosses (the grid
    leaves the left and top edges of the client clear)."""
    width, height = picture.size

    def run(pixels):
        inside = [i for i, colour in enumerate(pixels) if colour == LIGHT_GREY]
        return (inside[0], inside[-1] + 1) if inside else (0, 0)

    x0, x1 = run([picture.getpixel((x, height // 2)) for x in range(width)])
    y0, y1 = run([picture.getpixel((x0 + 1, y)) for y in range(height)])
    return x0, y0, x1 - x0, y1 - y0


class PlainScreenshotTest(unittest.TestCase):
    def setUp(self):
        reason = unavailable()
        if reason:
            self.skipTest(reason)

    def shoot(self, *options):
        from PIL import Image
        with tempfile.TemporaryDirectory(prefix="qub-shot-") as scratch:
            shot = os.path.join(scratch, "shot.png")
            command = [
                CHROMIUM, "--headless", f"--screenshot={shot}", "--window-size=400,400",
                f"--user-data-dir={scratch}/profile", *options
            ]
            if os.geteuid() == 0:
                command.append("--no-sandbox")
            subprocess.run(command + ["file://" + PAGE], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=120, check=True)
            return Image.open(shot).convert("RGB")

    def test_the_screenshot_shows_the_empty_board(self):
        for options in ([], ["--virtual-time-budget=5000"]):
            with self.subTest(options=options):
                picture = self.shoot(*options)
                x0, y0, width, height = client_area(picture)
                self.assertGreater(width * height, 300 * 250, "no light grey client area")
                colours = [
                    picture.getpixel((x, y)) for x in range(x0, x0 + width)
                    for y in range(y0, y0 + height)
                ]
                self.assertEqual(colours.count((0, 0, 0)), 0, "black in the client area")
                # Every crossing of both grids in the colour of the side to move, at the
                # place the view gives for this client size.
                for cx, cy in CentredView(width, height).grid_corners():
                    x, y = x0 + round(cx), y0 + round(cy)
                    self.assertTrue(
                        any(
                            near(picture.getpixel((x + dx, y + dy)), PLAYER_COLOURS[1])
                            for dx in (-1, 0, 1) for dy in (-1, 0, 1)),
                        f"no grid at ({x}, {y}) of a client {width} x {height} at ({x0}, {y0})")


if __name__ == "__main__":
    unittest.main()
