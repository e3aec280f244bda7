"""What a screen reader hears of the QUB window: its accessibility tree and events over
AT-SPI, read as Orca reads them (pyatspi), with the window under openbox in Xvfb (without a
window manager the window never becomes active and keys reach no accessible focus).

The test runs its own session bus and AT-SPI bus. Debian's pyatspi is a module of Debian's
own interpreter: run it with /usr/bin/python3.
Run: tests/e2e/run.sh [BUILD_DIR] test_screen_reader
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import orca_speech
from qub_test_case import ARTIFACTS, BINARY, unavailable
from user_steps import skip_unless_available
from window_manager import WindowManager, missing
from xsession import XSession, wait_until

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
POLES = [f"{column}{row}" for row in "1234" for column in "ABCD"]  # the pole pad's order
RULES = ("Can Win", "Had to", "Aggresive plan", "Defensize plan", "Tested Random",
         "Last Resort Random")
# Red's choice of pole, first that is not full: the middle first, then the corners.
RED_PREFERENCE = ("B2", "C3", "B3", "C2", "A1", "D4", "A4", "D1", "B1", "C1", "A2", "D2", "A3",
                  "D3", "B4", "C4")
DESCRIPTION = "object:property-change:accessible-description"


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
        if self._testMethodName.startswith("test_orca_"):
            # Running before the window opens, Orca follows the focus from the start.
            skip_unless_available(orca_speech.missing())
            self.orca = orca_speech.Orca(self.session.env, self.log, self.application)
            self.addCleanup(self.orca.remove)
            self.addCleanup(self.orca.stop)
        self.workdir = tempfile.mkdtemp(prefix="qub-a11y-cwd-")
        env = dict(self.session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([os.path.abspath(BINARY)], cwd=self.workdir, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.addCleanup(self.process.wait)
        self.addCleanup(self.process.kill)
        self.events = []
        self.descriptions = []  # the board's, in the order they were heard
        for kind in ("object:property-change:accessible-name", "object:state-changed:focused",
                     "focus:", DESCRIPTION):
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
            if event.type == DESCRIPTION and event.source.name == "QUB board":
                # The event carries the object (Qt 6.4), not the words: read them now.
                self.descriptions.append(event.source.description.rstrip())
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

    def application(self, name="qub"):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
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
    # -- a game by screen reader alone ---------------------------------------------------
    def board(self):
        return wait_until(lambda: self.find(self.app, lambda n: n.name == "QUB board"), 10, 0.2,
                          "the board in the tree")

    def poles(self, board):
        """{pole name: its balls bottom to top}, from the names of the board's pole buttons."""
        contents = {}
        for i in range(16):
            pole = board.getChildAtIndex(i)
            self.assertEqual(pole.getRoleName(), "push button")
            name, balls = pole.name.split(": ")
            contents[name] = [] if balls == "empty" else balls.split(", ")
        self.assertEqual(list(contents), POLES)
        return contents

    def next_announcement(self, step, heard_before):
        """The one announcement a step makes: waits for it, then checks no second follows."""
        # Generous: the computer's move and a busy machine (CI runs many steps at once).
        self.wait_to_hear(f"the announcement of {step}",
                          lambda *_: len(self.descriptions) > heard_before, timeout=20)
        self.pump(0.3)
        self.assertEqual(len(self.descriptions), heard_before + 1,
                         f"{step}: {self.descriptions[heard_before:]}")
        return self.descriptions[-1]

    def close_the_win_box(self):
        box = wait_until(lambda: self.find(self.app, lambda n: n.getRoleName() == "alert"), 10, 0.2,
                         "the win box")
        texts = [n.name for n in self.all_below(box) if n.getRoleName() == "label"]
        self.assertEqual(texts, ["The Game Has been won"], "the box's labels")
        ok = self.find(box, lambda n: n.getRoleName() == "push button" and n.name == "OK")
        ok.queryAction().doAction(0)
        wait_until(lambda: not self.find(self.app, lambda n: n.getRoleName() == "alert"), 10, 0.2,
                   "the win box to close")

    def check_ball(self, said, player, before, after, computer):
        """said names the ball just played: who, which pole, which level, and for the
        computer its rule, which is also the window's title now. The pole's button agrees."""
        pattern = (r"Computer \((?P<rule>[^)]+)\): " if computer else "") + \
            rf"{player} plays (?P<pole>[A-D][1-4]), level (?P<level>[1-4])\."
        move = re.match(pattern, said)
        self.assertIsNotNone(move, f"{player}'s ball: {said!r}")
        pole, level = move["pole"], int(move["level"])
        changed = [name for name in POLES if before[name] != after[name]]
        self.assertEqual(changed, [pole], said)
        self.assertEqual(after[pole], before[pole] + [player], said)
        self.assertEqual(level, len(after[pole]), said)
        if computer:
            self.assertIn(move["rule"], RULES)
            frame = self.find(self.app, lambda n: n.getRoleName() == "frame")
            self.assertEqual(frame.name, move["rule"], "the title shows the rule said")
        return pole

    def check_win(self, said, board):
        """said ends with the winner and the four cells of a straight line the winner owns."""
        win = re.search(r"(?P<who>Red|Blue) wins: (?P<cells>.*)\.$", said)
        self.assertIsNotNone(win, said)
        cells = [
            re.fullmatch(r"([A-D])([1-4]) level ([1-4])", c.strip())
            for c in win["cells"].split(",")
        ]
        self.assertTrue(len(cells) == 4 and all(cells), said)
        points = [("ABCD".index(c[1]), int(c[2]) - 1, int(c[3]) - 1) for c in cells]
        step = [b - a for a, b in zip(points[0], points[1])]
        self.assertTrue(any(step) and all(abs(d) <= 1 for d in step), said)
        for a, b in zip(points, points[1:]):
            self.assertEqual([q - p for p, q in zip(a, b)], step, f"not a line: {said}")
        contents = self.poles(board)
        for x, y, z in points:
            self.assertEqual(contents[f"{'ABCD'[x]}{y + 1}"][z], win["who"], said)
        return win["who"]

    def play_against_the_computer(self):
        """Red presses pole buttons, Blue is the computer (A, with the board focused), until
        one wins. Each ball's announcement is checked as it comes; returns them all."""
        board = self.board()
        self.session.xdotool("windowactivate", "--sync", self.main, check=False)
        wait_until(lambda: board.getState().contains(pyatspi.STATE_FOCUSED), 10, 0.1,
                   "the board focused")
        said = []
        for _ in range(32):
            for player, computer in (("Red", False), ("Blue", True)):
                before = self.poles(board)
                heard = len(self.descriptions)
                if computer:
                    self.keys("a")
                else:
                    pole = next(p for p in RED_PREFERENCE if len(before[p]) < 4)
                    board.getChildAtIndex(POLES.index(pole)).queryAction().doAction(0)
                announcement = self.next_announcement(f"{player}'s ball", heard)
                said.append(announcement)
                self.check_ball(announcement, player, before, self.poles(board), computer)
                if " wins: " in announcement:
                    self.assertEqual(self.check_win(announcement, board), player)
                    self.close_the_win_box()
                    return said, board
                other = "Blue" if player == "Red" else "Red"
                self.assertTrue(announcement.endswith(f" {other} to move."), announcement)
        self.fail(f"nobody won: {said}")

    def test_a_whole_game_against_the_computer_by_screen_reader_alone(self):
        board = self.board()
        self.assertEqual(board.description, "Red to move")
        said, board = self.play_against_the_computer()
        # The whole board as text: who has won, every pole as its button says, the last ball
        # and the line.
        lines = board.queryText().getText(0, -1).split("\n")
        contents = self.poles(board)
        winner = said[-1].split(" wins: ")[0].split()[-1]
        self.assertEqual(lines[0], f"{winner} has won")
        self.assertEqual(lines[1:17],
                         [f"{pole}: {', '.join(contents[pole]) or 'empty'}" for pole in POLES])
        last = re.search(r"(Red|Blue) plays ([A-D][1-4]), level ([1-4])", said[-1])
        self.assertEqual(lines[17], f"Last ball: {last[1]} on {last[2]} level {last[3]}")
        self.assertEqual(lines[18] + ".", said[-1][said[-1].index(f"{winner} wins: "):])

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

    def test_a_menu_opened_from_the_keyboard_takes_the_focus_without_a_detour(self):
        self.keys("F10")
        self.wait_to_hear("the focus on Game",
                          lambda kind, role, name, detail: kind == "focus:" and name == "Game")
        self.events.clear()
        self.keys("Down")
        self.wait_to_hear("the focus on New Game",
                          lambda kind, role, name, detail: kind == "focus:" and name == "New Game")
        focused = [name for kind, role, name, detail in self.events if kind == "focus:"]
        self.assertNotIn("QUB board", focused, f"the focus went {focused}")
        menu = self.find(self.app, lambda n: n.getRoleName() == "popup menu" and n.childCount == 8)
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        self.assertEqual([item.name for item in items], [
            "New Game", "Save Game", "Load Game", "Center View", "Undo Move", "Redo Move",
            "Watch Mode", "Exit"
        ])
        # The access key, no path, the shortcut hint: as Orca reads a key binding.
        self.assertEqual(items[0].queryAction().getKeyBinding(0), "Alt+N;;N")
        self.assertEqual(items[5].queryAction().getKeyBinding(0), ";;R")

        # Right and Left go to the next menu in the bar's order, its first item focused.
        for key, title, first in (("Right", "Computer", "Plays Red"), ("Left", "Game", "New Game")):
            self.events.clear()
            self.keys(key)
            self.wait_to_hear(f"the focus on {first}",
                              lambda kind, role, name, detail: kind == "focus:" and name == first)
            self.pump(0.5)
            focused = [name for kind, role, name, detail in self.events if kind == "focus:"]
            self.assertEqual(focused, [title, first], f"{key}: the focus went {focused}")
            if title == "Computer":
                # Its sides and levels are read as checked or not.
                menu = self.find(self.app,
                                 lambda n: n.getRoleName() == "popup menu" and n.childCount == 6)
                checked = [
                    item.name for item in (menu.getChildAtIndex(i) for i in range(menu.childCount))
                    if item.getState().contains(pyatspi.STATE_CHECKED)
                ]
                self.assertEqual(checked, ["Classic"])
        # Esc closes the menu and leaves its title the keyboard; the second gives it back.
        self.events.clear()
        self.keys("Escape", "Escape")
        self.wait_to_hear("the focus back on the board",
                          lambda kind, role, name, detail: kind == "focus:" and name == "QUB board")

    def open_dialog(self, title, *keys):
        self.keys(*keys)
        return wait_until(
            lambda: self.find(self.app, lambda n: n.name == title and n.getRoleName() == "dialog"),
            10, 0.2, f"the {title} dialog in the tree")

    def close_dialog(self, title, *keys):
        self.keys(*keys)
        wait_until(lambda: not self.find(self.app, lambda n: n.name == title), 10, 0.2,
                   f"the {title} dialog to close")

    def test_the_help_and_about_boxes_read_in_order(self):
        help_box = self.open_dialog("QUB Controls:", "alt+h", "h")
        children = [help_box.getChildAtIndex(i) for i in range(help_box.childCount)]
        self.assertEqual([c.getRoleName() for c in children], ["label", "push button"])
        text = children[0].name
        # One text, top to bottom, its paragraph whole, then Done.
        self.assertTrue(text.startswith("QUB Help:\nThe Object of QUB"), text)
        self.assertIn('"polls", because of gravity, the ball will fall to the lowest', text)
        self.assertIn("\tEnjoy.\nMouse Controls:", text)
        self.assertTrue(text.endswith("Left/Right\tChange ball size"), text)
        self.assertEqual(children[1].name, "Done")
        self.close_dialog("QUB Controls:", "Escape")

        # About: its text has the focus, its two images have names; Esc or the close box.
        for close in ("Escape", "alt+F4"):
            about = self.open_dialog("About", "alt+slash")
            children = [about.getChildAtIndex(i) for i in range(about.childCount)]
            self.assertEqual([c.getRoleName() for c in children], ["label", "image", "image"])
            self.assertTrue(children[0].name.startswith("QUB\n"), children[0].name)
            wait_until(lambda: children[0].getState().contains(pyatspi.STATE_FOCUSED), 5, 0.1,
                       "About's text focused")
            names = [c.name for c in children[1:]]
            self.assertTrue(all(names) and names[0] != names[1], f"images {names}")
            self.close_dialog("About", close)

    def all_below(self, root):
        found, stack = [], [root]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        return found

    def test_orca_says_every_ball_the_computers_rule_and_the_win_in_order(self):
        said, _ = self.play_against_the_computer()
        self.pump(1)
        self.orca.stop()
        spoken = self.orca.spoken()
        with open(os.path.join(ARTIFACTS, "orca-speech.log"), "w") as out:
            out.write("\n".join(spoken) + "\n")
        at = 0
        for announcement in said:
            found = next((i for i in range(at, len(spoken)) if announcement in spoken[i]), None)
            self.assertIsNotNone(
                found, f"Orca did not say {announcement!r} after "
                f"{spoken[at - 1] if at else 'the start'!r}")
            at = found + 1
        self.assertTrue(any("The Game Has been won" in line for line in spoken[at:]),
                        "the win box, after the win was said")


if __name__ == "__main__":
    unittest.main(verbosity=2)
