"""The pole pad, the controls a finger can hit and the game a keyboard or a screen reader
can play, in headless Chromium: every pole played through the pad lands on it however the
board is turned, a slide off plays nothing, every control measures 44 x 44 CSS px or more on
a touch screen (and keeps the desktop's size under a mouse), a game played by keyboard only
is announced move by move as qub-headless plays it, and the menu bar's keyboard mode moves
the focus a screen reader follows.

Run: tests/web/run.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR]
"""
import json
import os
import time

import devices
from devices import PHONE, SMALL_PHONE, TABLET
from game_model import Game
from headless import output_lines
from test_boxes_and_access import AccessibilityTree
from test_screens import ScreenTestCase
from web_test_case import ARTIFACTS, HEADLESS, WebTestCase
from xsession import wait_until

FINGER = 44  # CSS px: the least width and height of a control on a touch screen
NAMES = "ABCD"


def pole_name(x, y):
    return f"{NAMES[x]}{y + 1}"


def colour(player):
    return "Red" if player == 1 else "Blue"


# Level 0 coloured so that no line of four forms, Red first, then two balls on level 1: every
# pole is played, and two poles' points rise.
def _no_win_order():
    red = [(x, y) for y in range(4) for x in range(4) if (x < 2) == (y % 2 == 0)]
    blue = [(x, y) for y in range(4) for x in range(4) if (x < 2) != (y % 2 == 0)]
    order = [pole for pair in zip(red, blue) for pole in pair]
    return order + [(0, 0), (3, 3)]


NO_WIN_ORDER = _no_win_order()


class PadSteps:
    """The pad as a user reaches it: its cells by pole, their accessible names."""
    def cells(self):
        return self.qub.js("""return [...document.querySelectorAll('.qub-pad-cell')].map(c => {
            const r = c.getBoundingClientRect();
            return {pole: Number(c.dataset.pole), label: c.getAttribute('aria-label'),
                    rect: [r.left, r.top, r.width, r.height]}; });""")

    def cell_of(self, x, y):
        (cell,) = [c for c in self.cells() if c["pole"] == x + 4 * y]
        return cell

    @staticmethod
    def middle(cell):
        left, top, width, height = cell["rect"]
        return left + width / 2, top + height / 2

    def announced(self):
        return self.qub.js("return [...document.querySelectorAll('#qub-announcements p')]"
                           ".map(p => p.textContent)")

    def wait_for_announced(self, count, what):
        return wait_until(lambda: (lambda a: a
                                   if len(a) >= count else None)(self.announced()), 10, 0.05, what)

    def pole_labels(self, game):
        """What each pole's cell must be named for the game: its name, then its balls bottom
        to top."""
        labels = {}
        for x in range(4):
            for y in range(4):
                balls = [colour(game.cell(x, y, z)) for z in range(4) if game.cell(x, y, z)]
                labels[x + 4 * y] = f"{pole_name(x, y)}: {', '.join(balls) or 'empty'}"
        return labels

    def tab_to_pad(self):
        """Tab through the page's controls until a cell of the pad has the focus."""
        for _ in range(12):
            self.qub.key("\ue004")  # Tab
            if self.qub.js("return document.activeElement.classList.contains('qub-pad-cell')"):
                return
        self.fail("Tab does not reach the pole pad")

    def saved_bytes(self):
        """The game as Save Game stores it, downloaded."""
        self.qub.key("alt+g", "s")
        self.qub.confirm_box("Saved")
        self.qub.click_link("qub-download")
        data = self.downloaded()
        os.remove(os.path.join(self.downloads, "QuickSave.sav"))
        return data


class PadOnAPhoneTest(PadSteps, ScreenTestCase):
    device = PHONE

    def turn_board(self, dx, dy):
        if not dx and not dy:
            return  # (a drag by nothing would be a tap, which plays)
        _, _, width, height = self.qub.geometry
        start = (width // 3, height // 2)
        devices.drag(self.driver, self.root(start), self.root((start[0] + dx, start[1] + dy)))
        # The pad is laid out anew with the frames of the drag; a turn may leave its order.
        time.sleep(0.5)

    def test_every_pole_through_the_pad_lands_on_that_pole_however_the_board_is_turned(self):
        # Drags across the board (an eighth of the client's height is a quarter turn), and
        # tilted towards a view from above.
        _, _, width, height = self.qub.geometry
        for dx, dy in [(0, 0), (height // 8, 0), (-height // 16, width // 8), (height // 4, 0),
                       (height // 12, -width // 10)]:
            self.tap_key("newGame")
            self.tap_key("centre")
            self.turn_board(dx, dy)
            game = Game()
            for x, y in NO_WIN_ORDER:
                devices.tap(self.driver, self.middle(self.cell_of(x, y)))
                game.play(x, y)
                self.wait_for_announced(len(game.history), f"the ball on {pole_name(x, y)}")
            self.assertFalse(game.over)
            self.assertEqual(self.saved_bytes(), game.quick_save_bytes(),
                             f"the game played through the pad turned by {(dx, dy)}")
            self.assertEqual({c["pole"]: c["label"] for c in self.cells()}, self.pole_labels(game))

    def test_a_press_marks_the_pole_and_a_slide_off_plays_nothing(self):
        b2, c2 = self.cell_of(1, 1), self.cell_of(2, 1)
        start = self.middle(b2)
        devices._touch(self.driver, "touchStart", [start])
        mark = self.qub.js("const m = document.querySelector('.qub-pole-mark');"
                           "const r = m.getBoundingClientRect(), c = document.querySelector("
                           "'#qub-client canvas').getBoundingClientRect();"
                           "return m.hidden ? null : [r.left + r.width / 2 - c.left,"
                           " r.top + r.height / 2 - c.top];")
        self.assertIsNotNone(mark, "no mark on the board while B2 is pressed")
        # The view's point is in the program's pixels; the mark is drawn at the display scale.
        scale = self.qub.display
        expected = [v * scale for v in self.qub.view.pole_point(Game(), 1, 1)]
        self.assertLessEqual(max(abs(mark[0] - expected[0]), abs(mark[1] - expected[1])), 2,
                             f"the mark at {mark}, pole B2 at {expected}")
        # Off to the next cell, and off the pad altogether: each lift plays nothing.
        devices._touch(self.driver, "touchMove", [self.middle(c2)])
        devices._touch(self.driver, "touchEnd", [])
        devices.drag(self.driver, start, (start[0], self.qub.geometry[1] + 20))
        self.assertTrue(self.qub.js("return document.querySelector('.qub-pole-mark').hidden"))
        devices.tap(self.driver, self.middle(self.cell_of(3, 2)))
        game = Game()
        game.play(3, 2)
        self.wait_for_announced(1, "the ball tapped on D3")
        self.assertEqual(self.announced(), ["Red plays D3, level 1. Blue to move."])
        self.assertEqual(self.saved_bytes(), game.quick_save_bytes())


class ControlSizes:
    """Every control a finger may need, measured: each at least 44 x 44 CSS px on a touch
    screen. The figures go to the artifacts folder."""
    landscape = False

    def setUp(self):
        super().setUp()
        if self.landscape:
            devices.emulate(self.driver, self.device, self.device.height, self.device.width,
                            landscape=True)
            self.qub.measure()

    def sizes(self, selector):
        return self.qub.js(
            "return [...document.querySelectorAll(arguments[0])].filter(e => e.offsetParent)"
            ".map(e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width,"
            " r.height]; });", selector)

    def measured(self):
        found = {}
        for what, selector in [("touch key", ".qub-touch-key"), ("pad cell", ".qub-pad-cell"),
                               ("board key", "#qub-pad-tell"), ("menu title", ".qub-menu-title"),
                               ("window close box", "#qub-window .qub-close-box"),
                               ("link", "#qub-links a")]:
            found[what] = self.sizes(selector)
        self.tap_element(".qub-menu-title", 0)
        wait_until(lambda: self.qub.menu_state()[1] == 0, 5, what="the Game menu")
        found["menu item"] = self.sizes(".qub-menu-popup:not([hidden]) .qub-menu-item")
        index = [label for label, *_ in self.qub.menu_items(0)].index("Save Game")
        self.tap_element(".qub-menu-popup:not([hidden]) .qub-menu-item", index)
        self.qub.wait_for_box("Saved")
        found["OK"] = self.sizes(".qub-message-box .qub-button")
        found["box close box"] = self.sizes(".qub-box .qub-close-box")
        self.tap_element(".qub-message-box .qub-button")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close")
        self.qub.key("alt+h", "h")
        wait_until(lambda: self.sizes(".qub-dialog .qub-button"), 5, what="the Help box")
        found["Done"] = self.sizes(".qub-dialog .qub-button")
        found["Help close box"] = self.sizes(".qub-dialog .qub-close-box")
        inside = self.qub.js("""const b = document.querySelector('.qub-dialog .qub-box-body')
            .getBoundingClientRect(), d = document.querySelector('.qub-dialog .qub-button')
            .getBoundingClientRect();
            return d.left >= b.left && d.right <= b.right && d.top >= b.top &&
                   d.bottom <= b.bottom;""")
        self.assertTrue(inside, "Help's Done hangs out of its box")
        self.tap_element(".qub-dialog .qub-button")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the Help box to close")
        self.qub.key("alt+g", "x")
        wait_until(lambda: self.sizes("#qub-start-again"), 5, what="the offer of a fresh start")
        found["Start QUB again"] = self.sizes("#qub-start-again")
        return found

    def test_every_control_is_big_enough_for_a_finger(self):
        found = self.measured()
        name = f"control-sizes {self.device.name}{' landscape' if self.landscape else ''}"
        os.makedirs(ARTIFACTS, exist_ok=True)
        with open(os.path.join(ARTIFACTS, name.replace(" ", "-") + ".json"), "w") as f:
            json.dump(
                {k: sorted({(round(w), round(h))
                            for _, _, w, h in v})
                 for k, v in found.items()}, f)
        for what, rects in found.items():
            self.assertTrue(rects, f"no {what} shown")
            for left, top, width, height in rects:
                self.assertGreaterEqual(min(width, height), FINGER - 0.01,
                                        f"a {what} is {width:.1f} x {height:.1f}")
        # The two links keep clear of each other, however they wrap.
        (a, b) = found["link"]
        apart = max(b[0] - (a[0] + a[2]), b[1] - (a[1] + a[3]))
        self.assertGreaterEqual(apart, 8, f"the links are {apart:.1f} px apart")


class PhoneControlsTest(ControlSizes, PadSteps, ScreenTestCase):
    device = PHONE


class PhoneOnItsSideControlsTest(ControlSizes, PadSteps, ScreenTestCase):
    device = PHONE
    landscape = True


class SmallPhoneControlsTest(ControlSizes, PadSteps, ScreenTestCase):
    device = SMALL_PHONE


class SmallPhoneOnItsSideControlsTest(ControlSizes, PadSteps, ScreenTestCase):
    device = SMALL_PHONE
    landscape = True


class TabletControlsTest(ControlSizes, PadSteps, ScreenTestCase):
    device = TABLET


class DesktopKeepsItsLookTest(PadSteps, WebTestCase):
    def test_a_mouse_keeps_the_desktop_sizes_and_the_pad_shows_only_with_the_focus(self):
        metrics = self.qub.js("""const box = (s) => { const r = document.querySelector(s)
            .getBoundingClientRect(); return [r.width, r.height]; };
            return {title: box('.qub-menu-title')[1], bar: box('#qub-menu-bar')[1],
                    caption: box('#qub-window .qub-caption')[1],
                    close: box('#qub-window .qub-close-box'),
                    keys: document.getElementById('qub-touch-keys').hidden,
                    canvas: box('#qub-client canvas')};""")
        self.assertEqual(metrics["bar"], 20)
        self.assertEqual(metrics["caption"], 20)
        self.assertEqual(metrics["close"], [18, 16])
        self.assertTrue(metrics["keys"])
        # The board has the whole client area; the pad over it cannot be hit.
        self.assertEqual(
            metrics["canvas"][1],
            self.qub.frame_size()[1] - 20 - 20
            - self.qub.js("return document.getElementById('qub-links').offsetHeight"))

        def pad_hit():
            x, y = self.middle(self.cell_of(3, 0))
            return self.qub.js(
                "const e = document.elementFromPoint(arguments[0], arguments[1]);"
                "return !!e.closest('#qub-pad');", x, y)

        self.assertFalse(pad_hit(), "the pad shows before it has the focus")
        self.tab_to_pad()
        self.assertTrue(pad_hit(), "the focused pad does not show")


class KeyboardGameTest(PadSteps, WebTestCase):
    """A whole game by keyboard only: Tab to the pad, the arrows, Enter, and A for the
    computer; each step's announcement read from the live region, the pad's names from the
    accessibility tree, the board from the screen, all as qub-headless plays the same."""
    def focused_cell(self):
        return self.qub.js("const a = document.activeElement;"
                           "return a.classList.contains('qub-pad-cell') ?"
                           " [Number(a.dataset.index), Number(a.dataset.pole)] : null;")

    def go_to(self, x, y):
        index, _ = self.focused_cell()
        target = next(i for i, c in enumerate(self.cells()) if c["pole"] == x + 4 * y)
        rows, columns = target // 4 - index // 4, target % 4 - index % 4
        self.qub.key(*(["Down"] * rows if rows > 0 else ["Up"] * -rows),
                     *(["Right"] * columns if columns > 0 else ["Left"] * -columns))
        self.assertEqual(self.focused_cell(), [target, x + 4 * y])

    def tree_labels(self):
        tree = AccessibilityTree(self.driver)
        grid = tree.one("grid", "Poles")
        return [tree.name(n) for n in tree.descendants(grid, "gridcell")]

    def headless(self, events):
        """What qub-headless prints for the same input: titles, messages, the last state."""
        return output_lines(HEADLESS, self.qub.geometry[2:], events + ["state"])

    def test_a_whole_game_by_keyboard_is_announced_as_qub_headless_plays_it(self):
        self.assertEqual(self.tree_labels(),
                         [f"{pole_name(x, y)}: empty" for y in (3, 2, 1, 0) for x in range(4)])
        self.tab_to_pad()
        events, said, game = [], [], Game()
        while not game.over and len(game.history) < 64:
            # The player: the first pole in the pad's order with room on it.
            x, y = next((p % 4, p // 4) for p in [c["pole"] for c in self.cells()]
                        if not game.cell(p % 4, p // 4, 3))
            events.append("lclick %d %d" % self.qub.view.pole_point(game, x, y))
            self.go_to(x, y)
            self.qub.key("Return")
            z = game.play(x, y)[2]
            said.append(f"{colour(3 - game.player if not game.over else game.player)} plays "
                        f"{pole_name(x, y)}, level {z + 1}.")
            if game.over:
                self.qub.confirm_box("The Game Has been won")
                break
            # The computer, as qub-headless says it plays.
            events.append("key A")
            lines = self.headless(events)
            rule = [line[len("title "):] for line in lines if line.startswith("title ")][-1]
            before = dict(game.cells)
            after = {}
            for line in lines[len(lines) - 1 - lines[::-1].index("state"):]:
                if line.startswith("ball "):
                    bx, by, bz, player = map(int, line.split()[1:5])
                    after[(bx, by, bz)] = player
            ((cell, player),) = [(c, p) for c, p in after.items() if c not in before]
            self.qub.key("A")
            game.play(cell[0], cell[1])
            if game.over:
                self.qub.confirm_box("The Game Has been won")
            said.append(f"Computer ({rule}): {colour(player)} plays "
                        f"{pole_name(cell[0], cell[1])}, level {cell[2] + 1}.")
            self.assertEqual(cell[2], [z for z in range(4) if game.cell(cell[0], cell[1], z)][-1])
            self.assertEqual((self.focused_cell() or [0, None])[1], x + 4 * y,
                             "the focus left the pad's cell")
            count = len(said) + (1 if game.over else 0)
            # Each ball's line, then (unless it won) whose turn it is; a win adds its line.
            announced = self.wait_for_announced(count, f"move {len(game.history)} announced")
            for expected, line in zip(said, announced):
                self.assertTrue(line.startswith(expected), f"{line!r} is not {expected!r}...")
        announced = self.wait_for_announced(len(said) + 1, "the win announced")
        self.assertEqual(len(announced), len(said) + 1, announced)
        winner = game.player
        line = game.winning_line(winner)
        self.assertTrue(announced[-1].startswith(f"{colour(winner)} wins: "), announced[-1])
        self.assertEqual(
            sorted(announced[-1][len(f"{colour(winner)} wins: "):].rstrip(".").split(", ")),
            sorted(f"{pole_name(cx, cy)} level {cz + 1}" for cx, cy, cz in line))
        # The board as qub-headless has it after the same input, on the screen and in the pad.
        headless_state = self.headless(events)
        board = next(line for line in headless_state[::-1] if line.startswith("board "))
        for (cx, cy, cz), player in game.cells.items():
            self.assertEqual(int(board.split()[1][16 * cx + 4 * cy + cz]), player)
        labels = self.pole_labels(game)
        self.assertEqual(self.tree_labels(), [labels[c["pole"]] for c in self.cells()])
        # The board on request, pole by pole, from the pad's Board button.
        self.qub.key("\ue004")  # Tab
        self.qub.key("Return")
        told = self.wait_for_announced(len(announced) + 19, "the board told")[len(announced):]
        self.assertEqual(told[0], f"{colour(winner)} has won")
        self.assertEqual(told[1:17], [labels[x + 4 * y] for y in range(4) for x in range(4)])
        last = game.history[-1]
        self.assertEqual(
            told[17], f"Last ball: {colour(winner)} on {pole_name(*last[:2])} "
            f"level {last[2] + 1}")
        self.assertEqual(told[18], announced[-1].rstrip("."))
        # Tab on to the links: the pad gives the board back its corner, which shows the game.
        self.qub.key("\ue004")
        self.game = game
        self.assert_board(what="the board after the keyboard game")


class MenuFocusTest(WebTestCase):
    """The menu bar's keyboard mode as a screen reader follows it: the focused node of the
    accessibility tree is the highlighted title or item."""
    def focused(self):
        tree = AccessibilityTree(self.driver)
        # The page itself counts as focused too while anything in it is.
        found = [n for n in tree.nodes if tree.prop(n, "focused") and tree.role(n) != "RootWebArea"]
        # A check or radio item is a menu item of its kind.
        kind = {"menuitemcheckbox": "menuitem", "menuitemradio": "menuitem"}
        return [(kind.get(tree.role(n), tree.role(n)), tree.name(n)) for n in found]

    def expected(self):
        titles = self.qub.menu_titles()
        title, shown, item = self.qub.menu_state()
        if title < 0:
            return []
        if shown >= 0 and item >= 0:
            return [("menuitem", self.qub.menu_items(shown)[item][0])]
        return [("menuitem", titles[title].replace("&", ""))]

    def test_the_focus_follows_the_highlight_and_goes_back(self):
        steps = [("F10",), ("Down",), ("Down",), ("Down",), ("Right",), ("Down",), ("Left",),
                 ("Escape",), ("Right",), ("Escape",), ("alt+g",), ("Up",)]
        for keys in steps:
            self.qub.key(*keys)
            wait_until(
                lambda: self.focused() == self.expected() or None, 5, 0.05,
                f"the focus on the highlight after {keys}: {self.focused()} "
                f"for {self.qub.menu_state()}")
        self.qub.key("Escape", "Escape")
        wait_until(lambda: self.qub.menu_state() == (-1, -1, -1), 5, what="the bar left")
        self.assertEqual(self.focused(), [])
