"""The page on every screen, in headless Chromium: desktops, a tablet and phones (device
emulation, touch input through the DevTools protocol). The game fills the browser's view
and follows it, plays by touch, ends with the offer of a fresh start, draws sharp lines at
every pixel ratio, and served over http installs and works offline.

Run: tests/web/run.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR]
"""
import functools
import http.server
import math
import os
import threading

import devices
from devices import DESKTOP_1400, DESKTOP_1920, DESKTOP_4K, PHONE, SMALL_PHONE, TABLET
from game_model import Game
from headless import computer_rule
from qub_window import near
from scene import CentredView, PLAYER_COLOURS
from web_page import QubPage
from web_test_case import ARTIFACTS, HEADLESS, PAGE, QuietHandler, WebTestCase
from xsession import wait_until

TURN = 6.283185307
DRAG_SENSITIVITY = 2.0
ZOOM_IN, ZOOM_OUT = 1.1, 0.9
BALL_RADIUS = 15


class ScreenTestCase(WebTestCase):
    """The page on one device: the browser's view is the device's, with its pixel ratio and,
    on a phone or tablet, touch."""
    device = PHONE

    def setUp(self):
        self.viewport = (self.device.width, self.device.height)
        self.scale = self.device.scale
        if self.device.touch:
            # The window is emulated: the browser starts at any size, then becomes the device.
            self.viewport, self.scale = (800, 600), 1
        super().setUp()
        if self.device.touch:
            devices.emulate(self.driver, self.device)
            self.qub = QubPage(self.driver, self.url, self.device.scale)

    # -- what the page shows ----------------------------------------------------------------
    def layout(self):
        return self.qub.js("""
            const box = (e) => { const r = e.getBoundingClientRect();
                                 return [r.left, r.top, r.right, r.bottom]; };
            const shown = (e) => e.offsetParent !== null;
            const parts = ['.qub-caption-text', '#qub-window .qub-close-box', '.qub-menu-title',
                           '.qub-touch-key', '#qub-links a']
                .flatMap(s => [...document.querySelectorAll(s)].filter(shown)
                                .map(e => [s, box(e)]));
            const canvas = document.querySelector('#qub-client canvas');
            return {view: [innerWidth, innerHeight],
                    scroll: [document.documentElement.scrollWidth,
                             document.documentElement.scrollHeight],
                    frame: box(document.getElementById('qub-window')),
                    canvas: box(canvas), pixels: [canvas.width, canvas.height],
                    parts: parts,
                    keysShown: shown(document.getElementById('qub-touch-keys')),
                    controls: box(document.getElementById('qub-controls')),
                    keysBeside: document.getElementById('qub-controls').getBoundingClientRect()
                        .left >= canvas.getBoundingClientRect().right ?
                        document.getElementById('qub-controls').offsetWidth : 0};""")

    def assert_fills_the_view(self, size=None):
        layout = self.layout()
        width, height = layout["view"]
        self.assertEqual((width, height), size or (self.device.width, self.device.height))
        self.assertLessEqual(layout["scroll"][0], width, "the page scrolls sideways")
        self.assertLessEqual(layout["scroll"][1], height, "the page scrolls down")
        self.assertEqual(layout["frame"], [0, 0, width, height])
        left, top, right, bottom = layout["canvas"]
        self.assertEqual(left, 0)
        self.assertEqual(right, width - (layout["keysBeside"] if self.device.touch else 0))
        # On a touch screen the pole pad and the keys share the board's part of the view.
        cl, ct, cr, cb = layout["controls"] if self.device.touch else (0, 0, 0, 0)
        self.assertGreater((bottom - top) * (right - left) + (cb - ct) * (cr - cl),
                           0.55 * width * height, "the board takes less than most of the view")
        self.assertEqual(
            layout["pixels"],
            [round((right - left) * self.device.scale),
             round((bottom - top) * self.device.scale)])
        for selector, (l, t, r, b) in layout["parts"]:
            self.assertTrue(
                0 <= l < r <= width and 0 <= t < b <= height,
                f"{selector} at {(l, t, r, b)} is cut off in a view of "
                f"{width} x {height}")
        self.assertEqual(layout["keysShown"], self.device.touch)
        self.assertEqual(len([p for p, _ in layout["parts"] if p == ".qub-touch-key"]),
                         9 if self.device.touch else 0)
        self.qub.measure()
        self.qub.view = CentredView(*self.qub.geometry[2:])
        return layout

    def grid_shown(self, player=1, what="the grid"):
        """The crossings of both grids in the side to move's colour, where the view says:
        a quick check of the board's place and size for large screens."""
        try:
            return self.qub.wait_for_screen(lambda s: self.qub.grid_shown(s, player), what)
        except TimeoutError:
            self.fail(f"{what} is not where the board of {self.qub.geometry[2:]} has it")

    # -- touch ----------------------------------------------------------------------------
    def root(self, point):
        return self.qub.pointer_at(point)

    def tap_key(self, name):
        x, y = self.qub.js(
            "const r = document.querySelector(`.qub-touch-key[data-key="
            "'${arguments[0]}']`).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", name)
        devices.tap(self.driver, (x, y))

    def tap_element(self, selector, index=0):
        x, y = self.qub.js(
            "const r = document.querySelectorAll(arguments[0])[arguments[1]]"
            ".getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", selector, index)
        devices.tap(self.driver, (x, y))


class FillsTheView:
    """Mixed into a test case per device."""
    def test_fills_the_view_and_follows_a_resize(self):
        self.assert_fills_the_view()
        self.grid_shown(what="the empty board in the whole view")
        if self.device.touch:  # the device turned on its side
            size = (self.device.height, self.device.width)
            devices.emulate(self.driver, self.device, *size, landscape=True)
        else:  # the browser's window made smaller
            size = (self.device.width - 400, self.device.height - 300)
            window = self.driver.get_window_size()
            self.driver.set_window_size(window["width"] - 400, window["height"] - 300)
        wait_until(lambda: self.layout()["frame"][2:] == list(size), 5,
                   what="the page to follow the new size")
        wait_until(
            lambda: self.qub.js("const c = document.querySelector('#qub-client canvas');"
                                "return c.width === Math.round(c.getBoundingClientRect()"
                                ".width * devicePixelRatio);"), 5, what="the canvas")
        self.assert_fills_the_view(size)
        self.grid_shown(what="the board in the resized view")


def red_box(driver):
    """The bounding box (device pixels) of what shows red on the page, antialiased edges
    included: the wire frame of the start view while player 1 is to move."""
    import io
    from PIL import Image, ImageChops
    picture = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
    r, g, b = picture.split()
    mask = ImageChops.multiply(
        ImageChops.multiply(r.point(lambda v: 255 if v > 200 else 0),
                            g.point(lambda v: 255 if v < 150 else 0)),
        b.point(lambda v: 255 if v < 150 else 0))
    return mask.getbbox()


# The start view's wire frame at the opening size, in CSS pixels (shell/display_scale.h).
START_VIEW = (186, 218)
# The client area the page's window leaves at the desktop window's opening size, 400 x 400,
# with a fine pointer: the height less caption, menu bar and links.
OPENING_SIDE = 341


class BoardShare:
    """Mixed into a test case per device: the start view grows with the client area. With a
    mouse it keeps the share of the smaller side it has at opening; with a finger it spans
    three quarters of the width upright and of the height beside the keys on its side."""
    def board_share(self, size=None):
        layout = self.assert_fills_the_view(size)
        left, top, right, bottom = layout["canvas"]
        box = wait_until(lambda: red_box(self.driver), 5, what="the red wire frame")
        ratio = self.device.scale
        board = ((box[2] - box[0]) / ratio, (box[3] - box[1]) / ratio)
        client = (right - left, bottom - top)
        return board, client, self.qub.display

    def check_share(self, what, size=None):
        board, client, scale = self.board_share(size)
        share = board[1] / min(client)
        area = 100 * board[0] * board[1] / (client[0] * client[1])
        print(f"\n{self.device.name} {what}: client {client[0]:.0f} x {client[1]:.0f}, board "
              f"{board[0]:.0f} x {board[1]:.0f} ({area:.1f} % of the area), scale {scale:.3f}")
        # The board as the program draws it, larger by the scale (within a line's width).
        self.assertAlmostEqual(board[0], START_VIEW[0] * scale, delta=2 * scale + 1)
        self.assertAlmostEqual(board[1], START_VIEW[1] * scale, delta=2 * scale + 1)
        self.assertLessEqual(board[0], client[0])
        self.assertLessEqual(board[1], client[1])
        if self.device.touch:
            upright = client[1] >= client[0]
            span = board[0] / client[0] if upright else board[1] / client[1]
            self.assertGreaterEqual(span, 0.75 - 0.01, f"the board spans {span:.2f} of the client")
        else:
            self.assertGreaterEqual(share, START_VIEW[1] / OPENING_SIDE - 0.01)

    def test_the_board_grows_with_the_client_area(self):
        self.check_share("as opened")
        if self.device.touch:
            size = (self.device.height, self.device.width)
            devices.emulate(self.driver, self.device, *size, landscape=True)
            wait_until(lambda: self.layout()["frame"][2:] == list(size), 5,
                       what="the page on its side")
            self.check_share("on its side", size)
        # A tap or a click at a pole's point as the scaled board shows it plays that pole.
        self.qub.view = CentredView(*self.qub.geometry[2:])
        point = self.qub.view.pole_point(self.game, 3, 0)
        if self.device.touch:
            devices.tap(self.driver, self.root(point))
        else:
            self.qub.click(point)
        self.game.play(3, 0)
        self.assert_board(what="the board after playing its nearest right pole")


class DesktopTest(FillsTheView, BoardShare, ScreenTestCase):
    device = DESKTOP_1920


class LargeDesktopTest(FillsTheView, BoardShare, ScreenTestCase):
    device = DESKTOP_4K


class SmallerDesktopTest(FillsTheView, ScreenTestCase):
    device = DESKTOP_1400

    def test_the_page_works_from_the_disk_without_errors(self):
        self.assertTrue(self.url.startswith("file:"))
        self.assertEqual(
            self.qub.js("return [!!navigator.serviceWorker && "
                        "!!navigator.serviceWorker.controller, "
                        "!!document.querySelector('link[rel=manifest]')]"), [False, False])
        point, _ = self.click_pole(2, 1)
        # The ball covers its pole's crossing of the ground grid; the other crossings turn blue.
        corners = [c for c in self.qub.view.grid_corners() if math.dist(c, point) > 20]
        self.qub.wait_for_screen(
            lambda s: near(self.qub.client_pixel(s, point), PLAYER_COLOURS[1]) and all(
                self.qub.client_has_colour(s, c, PLAYER_COLOURS[2]) for c in corners),
            "the ball and the blue grid after a click")
        errors = [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])


class TabletTest(FillsTheView, BoardShare, ScreenTestCase):
    device = TABLET

    def test_tab_reaches_the_touch_keys_in_their_order(self):
        # A tablet with a keyboard: the pole pad (one stop) and the keys shown between the
        # board and the links, the pad's Tell key the last of them.
        seen = []
        for _ in range(15):
            self.qub.key("Tab")
            seen.append(
                self.qub.js("const e = document.activeElement;"
                            "return e.dataset.key || e.id || e.className || e.tagName;"))
        self.assertEqual(seen, [
            "qub-close-box", "CANVAS", "qub-pad-cell", "computerMove", "undo", "redo", "newGame",
            "centre", "ballSmaller", "ballLarger", "zoomIn", "zoomOut", "qub-pad-tell",
            "qub-download", "qub-open"
        ])


class SmallPhoneTest(FillsTheView, ScreenTestCase):
    device = SMALL_PHONE


class PhoneTest(FillsTheView, BoardShare, ScreenTestCase):
    device = PHONE

    def test_tap_drag_and_pinch(self):
        # A tap drops a ball, as a left click does.
        devices.tap(self.driver, self.root(self.qub.view.pole_point(self.game, 1, 2)))
        self.game.play(1, 2)
        self.assert_board(what="the board after a tap")
        # A one-finger drag turns the board as a right-button drag does, and drops nothing.
        _, _, width, height = self.qub.geometry
        start, end = (width // 4, height // 2), (width // 4 + 90, height // 2)
        devices.drag(self.driver, self.root(start), self.root(end))
        turned = self.qub.view.with_changes(turn=-(90 / height) * DRAG_SENSITIVITY * TURN)
        self.assert_board(view=turned, what="the board turned by a one-finger drag")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        self.tap_key("centre")
        self.assert_board(what="the board centred again")
        # A pinch: one zoom step, as Up gives, for every tenth the fingers spread, and back.
        centre = self.root((width // 2, height // 2))
        devices.pinch(self.driver, centre, 100, 100 * 1.1 * 1.1 + 5)
        zoomed = self.qub.view.with_changes(zoom=ZOOM_IN * ZOOM_IN)
        self.assert_board(view=zoomed, what="the board zoomed in two steps by a pinch")
        devices.pinch(self.driver, centre, 121, 100 - 5)
        self.assert_board(view=zoomed.with_changes(zoom=ZOOM_IN * ZOOM_IN * ZOOM_OUT * ZOOM_OUT),
                          what="the board zoomed out two steps by a pinch")

    def test_each_touch_key_is_its_key(self):
        rule, after_a = computer_rule(HEADLESS, self.qub.geometry[2:], ["key A"])
        self.tap_key("computerMove")
        wait_until(lambda: self.qub.title() == rule, 10, what="the computer's rule")
        self.assertEqual(self.driver.title, rule + " \u2013 QUB")
        self.assertIn(
            rule,
            self.qub.js("return document.querySelector('#qub-client canvas')"
                        ".getAttribute('aria-label')"))
        self.game = after_a
        self.assert_board(what="the board after the computer's move")
        ((cell, _),) = after_a.cells.items()
        self.tap_key("undo")
        self.assert_board(Game(), what="the board after the undo key")
        self.tap_key("redo")
        self.assert_board(what="the board after the redo key")
        view = self.qub.view
        for key, changed in [("zoomIn", view.with_changes(zoom=ZOOM_IN)),
                             ("zoomOut", view.with_changes(zoom=ZOOM_IN * ZOOM_OUT)),
                             ("centre", view),
                             ("ballLarger", view.with_changes(ball_radius=BALL_RADIUS + 1)),
                             ("ballSmaller", view)]:
            self.tap_key(key)
            self.assert_board(view=changed, what=f"the board after the {key} key")
        self.tap_key("newGame")
        self.game = Game()
        self.assert_board(what="the board after the new game key")

    def test_menus_and_boxes_by_tap(self):
        self.tap_element(".qub-menu-title", 0)
        wait_until(lambda: self.qub.menu_state()[1] == 0, 5, what="the Game menu")
        index = [label for label, *_ in self.qub.menu_items(0)].index("Save Game")
        self.tap_element(".qub-menu-popup:not([hidden]) .qub-menu-item", index)
        self.qub.wait_for_box("Saved")
        # The box is modal: a finger dragged beside it turns nothing.
        _, _, width, height = self.qub.geometry
        devices.drag(self.driver, self.root((10, height - 60)), self.root(
            (width - 10, height - 60)))
        self.tap_element(".qub-message-box .qub-button")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close by a tap")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        self.assert_board(what="the board, unturned by the drag beside the box")

    def test_exit_offers_a_fresh_start(self):
        for ends in ("menu", "close box"):
            devices.tap(self.driver, self.root(self.qub.view.pole_point(self.game, 0, 3)))
            self.game.play(0, 3)
            self.assert_board(what="a ball before the end")
            if ends == "menu":
                self.tap_element(".qub-menu-title", 0)
                wait_until(lambda: self.qub.menu_state()[1] == 0, 5, what="the Game menu")
                index = [label for label, *_ in self.qub.menu_items(0)].index("Exit")
                self.tap_element(".qub-menu-popup:not([hidden]) .qub-menu-item", index)
            else:
                self.tap_element("#qub-window .qub-close-box")
            ended = wait_until(
                lambda: self.qub.js("const e = document.getElementById('qub-ended');"
                                    "return e && [e.textContent, e.getAttribute('role')];"), 5,
                what="the end")
            self.assertEqual(ended, ["QUB has ended.Start QUB again", "alert"])
            self.assertEqual(self.qub.frame_size(), ())
            self.tap_element("#qub-start-again")
            self.qub.wait_for_first_frame()
            self.game = Game()
            self.assertEqual(self.qub.title(), "QUB")
            self.assertEqual(
                self.qub.js("return document.querySelector('#qub-client canvas')"
                            ".getAttribute('aria-label')"), "QUB board")
            self.assert_fills_the_view()
            self.assert_board(what=f"a fresh game after the end by the {ends}")
            self.qub.measure()


class BoxesOnASmallPhoneTest(ScreenTestCase):
    """On a 320 px phone, upright and on its side, every box lies whole in the view (scaled
    down where it is larger, its texts whole), follows a rotation, and closes by a tap."""
    device = SMALL_PHONE._replace(scale=3)
    UPRIGHT, ON_ITS_SIDE = (320, 568), (568, 320)

    def turn_to(self, size):
        devices.emulate(self.driver, self.device, *size, landscape=size[0] > size[1])
        wait_until(lambda: self.layout()["view"] == list(size), 5, what=f"the view of {size}")

    def open_by_tap(self, box):
        if box == "message":
            title, item = 0, "Save Game"
        else:
            title, item = 2, {"Help": "Help...", "About": "About ..."}[box]
        self.tap_element(".qub-menu-title", title)
        wait_until(lambda: self.qub.menu_state()[1] == title, 5, what="the menu")
        index = [label for label, *_ in self.qub.menu_items(title)].index(item)
        self.tap_element(".qub-menu-popup:not([hidden]) .qub-menu-item", index)
        wait_until(self.qub.boxes, 5, what=box)

    def assert_whole(self, box, size):
        """Every part of the box within the view, its texts whole, and its way out the
        element a finger at its centre touches."""
        seen = {}

        def whole():
            seen.update(
                self.qub.js("""
            const box = document.querySelector('.qub-box');
            const closer = box.querySelector('.qub-button') || box.querySelector('.qub-close-box');
            const r = closer.getBoundingClientRect();
            const parts = [box, ...box.querySelectorAll('*')].map(e => {
                const p = e.getBoundingClientRect(); return [p.left, p.top, p.right, p.bottom]; });
            const [w, h] = [innerWidth, innerHeight];
            return {parts, size: [box.offsetWidth, box.offsetHeight],
                    shown: parts[0].slice(2).map((v, i) => v - parts[0][i]),
                    fits: parts.every(([l, t, r, b]) => l >= 0 && t >= 0 && r <= w && b <= h),
                    texts: [...box.querySelectorAll('.qub-static')].map(e =>
                        e.scrollHeight <= e.clientHeight && e.scrollWidth <= e.clientWidth),
                    touched: document.elementFromPoint(r.left + r.width / 2,
                                                       r.top + r.height / 2) === closer,
                    scroll: [document.documentElement.scrollWidth,
                             document.documentElement.scrollHeight]};"""))
            return seen["fits"]

        try:
            wait_until(whole, 5, what=f"{box} whole in {size}")
        except TimeoutError:
            self.fail(f"{box} sticks out of the view of {size}: {seen['parts'][0]}")
        shown = seen
        self.assertNotIn(False, shown["texts"], f"{box}: a text is cut in {size}")
        self.assertTrue(shown["touched"], f"{box}: its button is covered in {size}")
        self.assertLessEqual(shown["scroll"][0], size[0])
        self.assertLessEqual(shown["scroll"][1], size[1])
        width, height = shown["shown"]
        # Scaled, if at all, the same across and down, and no more than it must be.
        self.assertAlmostEqual(width / shown["size"][0], height / shown["size"][1], places=3)
        if width < shown["size"][0]:
            self.assertGreater(max(width / (size[0] - 2), height / (size[1] - 2)), 0.99, shown)
        return shown

    def close_by_tap(self, box):
        closer = ".qub-message-box .qub-button" if box == "message" else (
            ".qub-dialog .qub-button" if box == "Help" else ".qub-dialog .qub-close-box")
        self.tap_element(closer)
        wait_until(lambda: self.qub.boxes() == [], 5, what=f"{box} to close by a tap")

    def test_every_box_whole_in_the_view_and_closed_by_tap(self):
        for box in ("Help", "About", "message"):
            for first, then in ((self.UPRIGHT, self.ON_ITS_SIDE), (self.ON_ITS_SIDE, self.UPRIGHT)):
                with self.subTest(box=box, opened_in=first):
                    self.turn_to(first)
                    self.open_by_tap(box)
                    self.assert_whole(box, first)
                    self.driver.save_screenshot(
                        os.path.join(ARTIFACTS, f"small-phone-{box}-{first[0]}x{first[1]}.png"))
                    self.turn_to(then)  # turned with the box open
                    self.assert_whole(box, then)
                    self.close_by_tap(box)
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        self.assert_board(what="the board after the boxes")


class SharpLinesTest(ScreenTestCase):
    """At every pixel ratio the lines are drawn at the device's pixels: along a slanted line
    its centre moves with every device pixel, not in blocks of a client pixel."""
    device = DESKTOP_1400._replace(width=640, height=560)

    def test_lines_at_device_pixels(self):
        for scale in (1.5, 2, 3):
            with self.subTest(scale=scale):
                self.device = self.device._replace(scale=scale)
                devices.emulate(self.driver, self.device)
                self.qub = QubPage(self.driver, self.url, scale)
                self.assert_fills_the_view()
                shot = self.assert_board(what=f"the empty board at scale {scale}")
                self.assert_sharp(shot, scale)

    def assert_sharp(self, shot, scale):
        view = self.qub.view
        # The pyramid's two edges to the far corners of the top grid: slanted, long, and
        # above the grid, so no other line crosses them.
        edges = sorted(view.segments()[-4:], key=lambda s: max(s[0][1], s[1][1]))[:2]
        ox, oy = self.qub.to_root((0, 0))
        checked = 0
        for (ax, ay), (bx, by) in edges:
            steep = abs(by - ay) > abs(bx - ax)
            if steep:  # read across rows instead: swap the axes
                ax, ay, bx, by = ay, ax, by, bx

            def red(u, v):
                x, y = (v, u) if steep else (u, v)
                p = shot.pixel(x, y)
                return max(0, p[0] - max(p[1], p[2])) if p else 0

            # Device coordinates of the line through the client pixels' centres (the
            # program's pixels, display CSS pixels each).
            d = self.qub.display
            o_u, o_v = (oy, ox) if steep else (ox, oy)
            a_u, a_v = (o_u + (ax + 0.5) * d) * scale, (o_v + (ay + 0.5) * d) * scale
            b_u, b_v = (o_u + (bx + 0.5) * d) * scale, (o_v + (by + 0.5) * d) * scale
            lo, hi = sorted((a_u, b_u))
            centres = []
            for u in range(int(lo + (hi - lo) * 0.25), int(lo + (hi - lo) * 0.75)):
                want = a_v + (b_v - a_v) * (u - a_u) / (b_u - a_u)
                column = [(v, red(u, v)) for v in range(
                    int(want) - 3 * int(scale * d) - 2,
                    int(want) + 3 * int(scale * d) + 3)]
                weight = sum(w for _, w in column)
                self.assertGreater(weight, 0, f"no line at {u} (scale {scale})")
                centre = sum((v + 0.5) * w for v, w in column) / weight
                # (The model's end points may be a client pixel off the program's.)
                self.assertLessEqual(abs(centre - want), 1.5 * scale * d,
                                     f"the line is off its place at {u}: {centre} for {want}")
                centres.append((u, centre))
            # Within one client pixel's device pixels a blocky line keeps its centre.
            same_block = [(c0, c1) for (u0, c0), (u1, c1) in zip(centres, centres[1:])
                          if math.floor(u0 / (scale * d)) == math.floor(u1 / (scale * d))]
            unmoved = sum(1 for c0, c1 in same_block if abs(c1 - c0) < 0.05)
            self.assertLess(unmoved,
                            len(same_block) / 4,
                            f"steps of a client pixel on a line at scale {scale}")
            checked += 1
        self.assertEqual(checked, 2)


class ServedAppTest(ScreenTestCase):
    """Served over http: an installable app whose second load works with the network off."""
    device = DESKTOP_1400._replace(width=640, height=560)

    def setUp(self):
        handler = functools.partial(QuietHandler, directory=os.path.dirname(PAGE))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/{os.path.basename(PAGE)}"
        super().setUp()

    def tearDown(self):
        self.stop_server()
        super().tearDown()

    def stop_server(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def test_installable_and_offline(self):
        manifest = wait_until(
            lambda: (lambda m: m if m.get("url") else None)
            (self.driver.execute_cdp_cmd("Page.getAppManifest", {})), 5, what="the manifest")
        self.assertTrue(manifest["url"].endswith("/qub.webmanifest"), manifest["url"])
        self.assertEqual(manifest["errors"], [])
        parsed = manifest.get("manifest") or {}
        if parsed:  # the parsed form, where this Chromium reports it
            self.assertEqual(parsed["name"], "QUB")
        controlled = wait_until(lambda: self.qub.js("return !!navigator.serviceWorker.controller"),
                                10, what="the service worker")
        self.assertTrue(controlled)
        installability = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(installability["installabilityErrors"], [])

        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd(
            "Network.emulateNetworkConditions",
            {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.stop_server()
        self.qub.reload()
        self.assertEqual(self.qub.title(), "QUB")
        self.assert_fills_the_view()
        self.click_pole(3, 0)
        self.assert_board(what="the game offline, after a click")


if __name__ == "__main__":
    import unittest
    unittest.main(verbosity=2)
