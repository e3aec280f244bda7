#!/usr/bin/env python3
"""qub.exe under Wine on a 1920 x 1080 screen: at the opening size the board is drawn as the
centred view has it, pixel for pixel; the win box opens centred over the game's window and on
the screen; maximised, the board keeps its share of the client area's smaller side and a
click at a pole's point as the larger board shows it plays that pole, and Watch Mode's caption
is drawn as much larger.

usage: scale_wine.py path/to/qub.exe
"""
import math
import os
import sys
import tempfile

from wine_session import WineSession

from e2e_wine import GREY, RED, Client, check, failures, wait_for_message
from scene import CentredView
from xsession import XSession, wait_until

SCREEN = (1920, 1080)


class LargeScreenSession(WineSession):
    def start_display(self):
        self.x = XSession(*SCREEN)


def red_extent(shot, client):
    left, top, right, bottom = client.box()
    rows = [y for y in range(top, bottom) if RED in (shot.pixel(x, y) for x in range(left, right))]
    cols = [x for x in range(left, right) if RED in (shot.pixel(x, y) for y in range(top, bottom))]
    return (cols[0], rows[0], cols[-1] + 1, rows[-1] + 1) if rows and cols else None


def first_frame(session, window):
    probe = Client.probe(window)
    shot = wait_until(
        lambda: (lambda s: s if s.pixel(*probe) == GREY else None)(session.screenshot()), 30, 0.2,
        "a frame on the screen")
    return shot, Client(shot, window)


def scenario(session, log_path):
    window = session.geometry(session.main_window)
    shot, client = first_frame(session, window)
    opening = (client.width, client.height)
    board = red_extent(shot, client)
    share = (board[3] - board[1]) / min(opening)
    print(f"opening: client {opening}, board {board}, share {share:.3f}")
    # The opening picture is the program's: every crossing of the grids where the model
    # of the centred view puts it.
    corners = client.view.grid_corners()
    shown = sum(1 for (x, y) in corners if RED in [
        shot.pixel(client.left + x + dx, client.top + y + dy) for dx in (-1, 0, 1)
        for dy in (-1, 0, 1)
    ])
    check(
        shown == len(corners), f"at the opening size the grids are where the model has "
        f"them ({shown} of {len(corners)} crossings)")

    # The win box: over the window's middle, on the screen.
    session.click(window[0] + 200, window[1] + 10)
    for x, y in ((0, 0), (0, 3), (1, 0), (1, 3), (2, 0), (2, 3), (3, 0)):
        session.click(*client.pole_point(x, y), settle=0.4)
    texts = wait_for_message(session, log_path, 1)
    check(texts[-1:] == ["The Game Has been won"], f"the win box shows (shown: {texts})")
    box = (set(session.windows_named("QUB")) - {session.main_window}).pop()
    outer = session.x.outer_geometry(box)
    main = session.x.outer_geometry(session.main_window)
    centred = all(
        abs((outer[a] + outer[a + 2] / 2) - (main[a] + main[a + 2] / 2)) <= 2 for a in (0, 1))
    on_screen = outer[0] >= 0 and outer[1] >= 0 and outer[0] + outer[2] <= SCREEN[0] \
        and outer[1] + outer[3] <= SCREEN[1]
    check(centred and on_screen,
          f"the win box at {outer} is centred over the window at {main}, on the screen")
    session.keys("Return")
    session.wait_until_gone("QUB", count=1)
    session.keys("n")

    # Maximised through the window's system menu (Alt+Space, X).
    session.keys("alt+space", "x", settle=1.5)
    window = session.geometry(session.main_window)
    check(window[2] > 1500, f"the window is maximised ({window})")
    session.x.save_screenshot(os.path.join(session.workdir, "maximised.png"))
    shot, client = first_frame(session, window)
    board = red_extent(shot, client)
    grown = (board[3] - board[1]) / min(client.width, client.height)
    print(f"maximised: client {(client.width, client.height)}, board {board}, share {grown:.3f}")
    check(grown >= 0.97 * share, f"maximised, the board keeps its share ({grown:.3f} for "
          f"{share:.3f} at opening)")
    # The program's pixels are the window's over the scale; the click goes to the middle
    # of the pole point's program pixel.
    scale = max(1.0, min(client.width, client.height) / min(opening))
    program = CentredView(math.ceil(client.width / scale - 1e-9),
                          math.ceil(client.height / scale - 1e-9))
    px, py, _ = program.project((3, -3, -3))
    at = (client.left + (int(px) + 0.5) * scale, client.top + (int(py) + 0.5) * scale)
    session.click(*at)
    shot = session.screenshot()
    check(
        shot.pixel(int(at[0]), int(at[1])) == RED,
        f"a click at pole (3, 0)'s point of the larger board at {at} drops a red ball there")
    # Watch Mode's caption in the top-left corner, in a font as much larger: black on a
    # white box taller than the system font's 16 pixels by the scale.
    session.keys("alt+g", "Up", "Up", "Return", settle=0.3)
    shot = session.screenshot()
    rows = [
        y for y in range(client.top, client.top + 120) if any(
            shot.pixel(x, y) == (255, 255, 255) for x in range(client.left, client.left + 300))
    ]
    white = rows[-1] - rows[0] + 1 if rows else 0
    check(white >= 2 * 16, f"the Watch Mode caption is drawn larger ({white} px high)")
    texts = wait_for_message(session, log_path, 2, timeout=15)
    check(texts[-1:] == ["Watch mode over"], f"the replay ends (shown: {texts})")
    session.keys("Return")
    session.wait_until_gone("QUB", count=1)
    session.keys("alt+g", "x", settle=0.2)


def run(exe):
    workdir = tempfile.mkdtemp(prefix="qub-scale-")
    log_path = os.path.join(workdir, "wine.log")
    session = LargeScreenSession(os.path.abspath(exe), workdir, open(log_path, "w"))
    try:
        session.start_display()
        session.prepare_prefix()
        session.start_program()
        scenario(session, log_path)
        session.program.wait(timeout=20)
    finally:
        session.stop()
    if failures:
        print(f"wine log kept in {log_path}")
    return not failures


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(0 if run(sys.argv[1]) else 1)
