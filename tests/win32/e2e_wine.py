#!/usr/bin/env python3
"""End-to-end test of the native Windows program: qub.exe under Wine in Xvfb, driven by real
mouse clicks and key presses, checked on screenshots, window geometry, the window title, the
message box texts and the quick-save file.

usage: e2e_wine.py path/to/qub.exe
"""
import glob
import os
import sys
import tempfile
import time

from wine_session import WineSession

from box_order import read_slowly, recorded  # tests/e2e, on the path through wine_session
from dialog_layout import ShownBox, Template
from scene import CentredView, world_of_cell
from xsession import wait_until

GREY = (192, 192, 192)  # the stock light-grey brush
MINIMUM_BOX_WIDTH = 140  # shell/resources/message_box.h
RED = (255, 0, 0)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
RULE_NAMES = {
    "Can Win", "Had to", "Aggresive plan", "Defensize plan", "Tested Random", "Last Resort Random"
}

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


class Client:
    """The client area found on a screenshot, and the pole points of the centred view."""
    @staticmethod
    def probe(window):
        """An interior point left of the board and below the ground grid."""
        wx, wy, ww, wh = window
        return wx + 30, wy + wh - 30

    def __init__(self, shot, window):
        # The client area is the grey run through the probe, to the frame on the sides and
        # to the menu bar above.
        px, py = self.probe(window)
        left = right = px
        while shot.pixel(left - 1, py) == GREY:
            left -= 1
        while shot.pixel(right, py) == GREY:
            right += 1
        top = bottom = py
        while shot.pixel(px, top - 1) == GREY:
            top -= 1
        while shot.pixel(px, bottom) == GREY:
            bottom += 1
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.width, self.height = right - left, bottom - top
        self.view = CentredView(self.width, self.height)

    def box(self):
        return self.left, self.top, self.right, self.bottom

    def apex(self):
        """The pyramid's apex, world (0, 0, 5): a wire-frame point no ball ever covers."""
        x, y = self.view.pixel((0, 0, 5))
        return self.left + x, self.top + y

    def frame_colour(self, shot):
        x, y = self.apex()
        near = [shot.pixel(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        return next((c for c in (RED, BLUE) if c in near), None)

    def pole_point(self, x, y, level=0):
        """Screen position of cell (x, y, level) in the initial view."""
        px, py, _ = self.view.project(world_of_cell(x, y, level))
        return self.left + px, self.top + py


def message_texts(log_path):
    with open(log_path, errors="replace") as log:
        return [
            line.split('MSGBOX_OnInit L"', 1)[1].rsplit('"', 1)[0] for line in log
            if 'MSGBOX_OnInit L"' in line
        ]


def wait_for_message(session, log_path, count, timeout=10):
    """Waits for the count-th message box of the run to be up: a window captioned QUB other
    than the main window. Answers the texts shown so far."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        boxes = set(session.windows_named("QUB")) - {session.main_window}
        if boxes and len(message_texts(log_path)) >= count:
            break
        time.sleep(0.1)
    return message_texts(log_path)


def dialog_trace(log_path, caption):
    """The lines Wine traced while loading the dialog template with this caption."""
    with open(log_path, errors="replace") as log:
        lines = log.readlines()
    for i, line in enumerate(lines):
        if f'CAPTION L"{caption}"' in line:
            start = max(i - 3, 0)
            end = next((j for j in range(i, len(lines)) if "CreateControls32  END" in lines[j]),
                       len(lines))
            return "".join(lines[start:end + 1])
    return ""


def check_lines_shown(session, client, box, name):
    """Every line of every text of the box drawn in its place, the last ones included."""
    shown = ShownBox(Template(name), session.geometry(box), owner=(client.left, client.top))
    print(f"{name} box at {session.geometry(box)}: client from ({shown.left}, {shown.top}), "
          f"base units {shown.base_x} x {shown.base_y}")
    shot = session.screenshot()
    for index in range(len(shown.template.texts)):
        problems = shown.line_mismatches(shot, index)
        check(
            not problems, f"the {name} box shows every line of text {index} in its place" +
            (f": {problems}" if problems else ""))
        if problems:
            session.x.save_screenshot(os.path.join(session.workdir, f"{name}.png"))


def window_icon(session, window):
    """The icon the window gives the X server (_NET_WM_ICON), as xprop prints it."""
    out = session.x.run(["xprop", "-id", str(window), "_NET_WM_ICON"], check=False)
    return out.stdout.decode(errors="replace").split("=", 1)[-1]


def check_box_window(session, box, title):
    """The box's window as the desktop shows it: the program's icon, and under a window
    manager, the caption whole beside the manager's controls (read by OCR)."""
    main_icon = window_icon(session, session.main_window)
    check("Icon" in main_icon and window_icon(session, box) == main_icon,
          f"the {title} box carries the program's icon")
    manager = session.x.window_manager
    if manager:
        caption = manager.caption_text(box, os.path.join(session.workdir, f"{title}-caption.png"))
        check(title.upper() in caption.upper().split() or title.upper() in caption.upper(),
              f"{manager.name} shows the {title} box's caption whole (OCR: {caption!r})")
        check_minimise_keeps_in_sight(session, box, title)


def check_minimise_keeps_in_sight(session, box, title):
    """Under a window manager: minimising the box leaves it and the game window in sight (or
    brings them back at once)."""
    manager = session.x.window_manager
    manager.minimise(box)
    time.sleep(1.5)
    check(
        manager.in_sight(box) and manager.in_sight(session.main_window),
        f"a minimise of the {title} box under {manager.name} leaves it and the game in sight")


def check_box_order(session, log_path):
    """A replay of the recorded won game, each box left open longer than a tick: the boxes
    open and close in the recorded order."""
    moves, expected = recorded()
    client = Client(session.screenshot(), session.geometry(session.main_window))
    session.keys("n")
    for x, y in moves:
        session.click(*client.pole_point(x, y), settle=0.4)
    wait_for_message(session, log_path, len(message_texts(log_path)) + 1)
    session.keys("Return")
    session.wait_until_gone("QUB")
    session.keys("alt+g", "Up", "Up", "Return", settle=0.3)

    def open_boxes():
        count = len(session.windows_named("QUB"))
        return message_texts(log_path)[-count:] if count else []

    seen = read_slowly(open_boxes, lambda: session.keys("Return", settle=0.3), len(expected),
                       timeout=2.0 * len(moves) + 30)
    check(seen == expected, f"a won replay shows the recorded boxes in order (seen: {seen})")


def run(exe):
    workdir = tempfile.mkdtemp(prefix="qub-e2e-")
    log_path = os.path.join(workdir, "wine.log")
    session = WineSession(os.path.abspath(exe), workdir, open(log_path, "w"))
    try:
        session.start_display()
        session.prepare_prefix()
        session.start_program()
        scenario(session, workdir, log_path)
        started = time.monotonic()
        session.program.wait(timeout=20)
        session.timings["exit"] = time.monotonic() - started
        check(session.program.returncode == 0,
              f"Exit ends the program with exit code 0 (got {session.program.returncode})")
        session.start_program()
        restarted(session)
        session.program.wait(timeout=20)
    finally:
        session.stop()
    for name, seconds in session.timings.items():
        print(f"time {name}: {seconds:.1f} s")
    if failures:
        print(f"wine log kept in {log_path}")
    return not failures


def scenario(session, workdir, log_path):
    window = session.geometry(session.main_window)
    if session.x.window_manager:
        # The manager's frame replaces Wine's: only the place is the program's to keep.
        # Wine keeps the client where its own frame would put it, the manager frames that.
        outer = session.x.outer_geometry(session.main_window)
        check(all(abs(a - 100) <= 8 for a in outer[:2]),
              f"main window framed at about (100, 100) (got {outer})")
    else:
        check(window == (100, 100, 400, 400),
              f"main window at (100, 100) with outer size 400 x 400 (got {window})")
    check(session.title(session.main_window) == "QUB", "title reads QUB at start")

    # A loaded machine may show the window a while before its first frame reaches the screen.
    probe = Client.probe(window)
    shot = wait_until(
        lambda: (lambda s: s if s.pixel(*probe) == GREY else None)(session.screenshot()), 30, 0.2,
        "the first frame on the screen")
    client = Client(shot, window)
    print(f"client area {client.box()}, {client.width} x {client.height}")
    # Under a window manager the X window holds only the menu bar and the client area.
    framed = session.x.window_manager is not None
    border, caption = (0, 0) if framed else (1, 20)
    check(
        window[0] + border <= client.left < client.right <= window[0] + window[2] - border
        and window[1] + caption < client.top < client.bottom <= window[1] + window[3] - border,
        "the client area lies inside the window, below caption and menu")
    area = client.width * client.height
    greys = shot.count(GREY, *client.box())
    reds = shot.count(RED, *client.box())
    check(greys > 0.9 * area, f"light-grey background ({greys} of {area} pixels)")
    check(reds > 300 and shot.count(BLUE, *client.box()) == 0 and client.frame_colour(shot) == RED,
          f"the wire frame is red while player 1 is to move ({reds} red pixels)")
    for x, y in ((0, 0), (3, 0), (0, 3), (3, 3)):
        gx, gy = client.pole_point(x, y)
        near = [shot.pixel(int(gx) + dx, int(gy) + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        check(RED in near, f"ground grid corner of pole ({x}, {y}) drawn at ({gx:.0f}, {gy:.0f})")

    # Focus the window as a user would, on its caption, before pressing keys.
    session.click(window[0] + 200, window[1] + 10)

    session.click(*client.pole_point(0, 0))
    shot = session.screenshot()
    bx, by = (int(v) for v in client.pole_point(0, 0))
    check(shot.pixel(bx, by) == RED, "a click on pole (0, 0) drops a red ball there")
    check(
        shot.count(BLUE, *client.box()) > 300 and client.frame_colour(shot) == BLUE,
        "then the wire frame is blue: player 2 to move")

    # Player 1 completes the front row along x; player 2 answers on the back row.
    for x, y in ((0, 3), (1, 0), (1, 3), (2, 0), (2, 3)):
        session.click(*client.pole_point(x, y), settle=0.4)
    session.click(*client.pole_point(3, 0))
    texts = wait_for_message(session, log_path, 1)
    check(texts[-1:] == ["The Game Has been won"],
          f"the winning click shows \"The Game Has been won\" (shown: {texts})")
    shot = session.screenshot()
    yellows = shot.count(YELLOW, *client.box())
    check(yellows > 50, f"the winning line is outlined in yellow behind the box ({yellows} px)")
    session.keys("Return")
    session.wait_until_gone("QUB", count=1)
    check(True, "Enter closes the message box")

    before = session.screenshot().region(*client.box())
    session.click(*client.pole_point(1, 1))
    after = session.screenshot().region(*client.box())
    check(before == after and len(session.windows_named("QUB")) == 1,
          "a click after the win changes nothing")

    session.keys("n")
    shot = session.screenshot()
    check(
        shot.count(RED, *client.box()) > 300 and shot.count(BLUE, *client.box()) == 0
        and shot.count(YELLOW, *client.box()) == 0, "N starts a new game: red frame, no balls")

    session.click(*client.pole_point(0, 0))
    session.keys("alt+g", "s")
    texts = wait_for_message(session, log_path, 2)
    check(texts[-1:] == ["Saved"], f"Save Game (Alt+G, S) shows \"Saved\" (shown: {texts})")
    box = (set(session.windows_named("QUB")) - {session.main_window}).pop()
    width = session.geometry(box)[2]
    check(width >= MINIMUM_BOX_WIDTH,
          f"the \"Saved\" box is {width} >= {MINIMUM_BOX_WIDTH} px wide")
    check_box_window(session, box, "QUB")
    session.keys("Return")
    session.wait_until_gone("QUB", count=1)
    save_path = os.path.join(workdir, "QuickSave.sav")
    saved = open(save_path, "rb").read() if os.path.exists(save_path) else None
    check(
        saved == bytes([2, 1, 1] + [0] * 63),
        "QuickSave.sav after one move on pole (0, 0) is 2, 1, 1 and 63 zeros" +
        ("" if saved == bytes([2, 1, 1] + [0] * 63) else f" (got {saved!r})"))

    session.keys("a")
    title = session.title(session.main_window)
    check(title in RULE_NAMES, f"after A the title names the computer's rule ({title!r})")
    shot = session.screenshot()
    check(
        client.frame_colour(shot) == RED and shot.count(BLUE, *client.box()) > 100,
        "the computer played a blue ball and player 1 is to move")

    # Watch Mode has no access letter: up from the top wraps to Exit, then Watch Mode.
    # Two moves on the board: the replay takes two ticks of two seconds each.
    balls_before = shot.count(RED, *client.box()) + shot.count(BLUE, *client.box())
    started = time.monotonic()
    session.keys("alt+g", "Up", "Up", "Return", settle=0.3)
    shot = session.screenshot()
    check(
        shot.count(BLUE, *client.box()) == 0,
        "Watch Mode takes every move back and starts from the empty board")
    texts = wait_for_message(session, log_path, 3, timeout=15)
    elapsed = time.monotonic() - started
    check(texts[-1:] == ["Watch mode over"] and 3.5 < elapsed < 8,
          f"the replay ends with \"Watch mode over\" after two ticks ({elapsed:.1f} s)")
    session.keys("Return")
    session.wait_until_gone("QUB")
    shot = session.screenshot()
    balls_after = shot.count(RED, *client.box()) + shot.count(BLUE, *client.box())
    check(abs(balls_after - balls_before) < 50, "the replay ends on the position it started from")

    session.keys("alt+question")
    about = session.wait_for_window("About")
    check(about is not None, "Alt+? opens the About box")
    session.keys("Escape")
    session.wait_until_gone("About")
    session.keys("alt+slash")
    about = session.wait_for_window("About")
    check(True, "Alt+/ opens the About box")
    check_lines_shown(session, client, about, "About")
    check(
        window_icon(session, about) == window_icon(session, session.main_window),
        "the About box carries the program's icon")
    session.keys("Escape")
    session.wait_until_gone("About")
    trace = dialog_trace(log_path, "About")
    # The font is the one the box is shown in: the layout check names it.
    check("DIALOG 22, 17, 136, 65" in trace and trace.lower().count('l"static"') == 3,
          "the About template: (22, 17), 136 x 65, two icons and a text")

    session.keys("alt+h", "h")
    help_box = session.wait_for_window("QUB Controls:")
    check_lines_shown(session, client, help_box, "Help")
    if session.x.window_manager:
        check_minimise_keeps_in_sight(session, help_box, "QUB Controls:")
    main_icon = window_icon(session, session.main_window)
    check(window_icon(session, help_box) == main_icon, "the Help box carries the program's icon")
    session.keys("Return")
    session.wait_until_gone("QUB Controls:")
    check(True, "Help (Alt+H, H) opens the Help box and Enter (Done) closes it")
    trace = dialog_trace(log_path, "QUB Controls:")
    check(
        "DIALOG 0, 0, 186, 212" in trace and 'L"Done" 1, 63, 189, 50, 14' in trace
        and "possition" in trace and 'of the \\"polls\\"' in trace,
        "the Help template: 186 x 212, the Done button and the help texts")
    # The main window's title names the rule by now, so any window titled QUB is a box.
    check(not session.windows_named("QUB") and not session.windows_named("About"),
          "no box is left open")
    check_box_order(session, log_path)

    # The Computer menu's choices, kept for the next run: Plays Blue and Strong. Its items
    # have no access letters; the first is highlighted when the menu opens.
    session.keys("alt+c", "Down", "Return", settle=0.3)
    session.keys("alt+c", "Down", "Down", "Down", "Return", settle=0.3)
    session.keys("alt+g", "x", settle=0.2)


def restarted(session):
    """The second run finds the choices of the first in the user's settings: the computer
    plays Blue at Strong and answers Red's move by itself."""
    found = glob.glob(
        os.path.join(session.prefix, "drive_c", "users", "*", "AppData", "Roaming", "QUB",
                     "qub.ini"))
    stored = open(found[0], encoding="latin-1").read() if found else ""
    check("Choices=red=0 blue=1 level=strong" in stored,
          f"the choices are kept in %APPDATA%\\QUB\\qub.ini (got {stored.strip()!r})")
    window = session.geometry(session.main_window)
    probe = Client.probe(window)
    shot = wait_until(
        lambda: (lambda s: s if s.pixel(*probe) == GREY else None)(session.screenshot()), 30, 0.2,
        "the first frame on the screen after the restart")
    client = Client(shot, window)
    check(session.title(session.main_window) == "QUB", "Red to move: the computer waits")
    session.click(window[0] + 200, window[1] + 10)
    session.click(*client.pole_point(1, 1), settle=0.2)
    title = wait_until(
        lambda: (lambda t: t if t.startswith("Strong: ") else None)
        (session.title(session.main_window)), 10, 0.1, "Blue's answer")
    check(True, f"the computer answers Red's move by itself at Strong ({title!r})")
    session.keys("alt+g", "x", settle=0.2)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(0 if run(sys.argv[1]) else 1)
