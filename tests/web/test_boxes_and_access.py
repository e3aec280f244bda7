"""The page's menus and boxes as a screen reader finds them (the accessibility tree Chromium
builds, read over the DevTools protocol), and its boxes over the game: centred on the game's
window, over a visibly dimmed game, checked by the pixels of screenshots.

Run: tests/web/run.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR]
"""
import unittest

import devices
from qub_window import near
from web_page import QubPage
from web_test_case import WebTestCase
from xsession import wait_until

GAME_ITEMS = [
    "New Game", "Save Game", "Load Game", "Center View", "Undo Move", "Redo Move", "Watch Mode",
    "Exit"
]
DIM = 0.6  # what the veil leaves of a colour


class AccessibilityTree:
    """The nodes a screen reader is offered: role, name, description and properties, with
    their children."""
    def __init__(self, driver):
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        self.by_id = {n["nodeId"]: n for n in nodes}
        self.nodes = [n for n in nodes if not n.get("ignored")]

    @staticmethod
    def role(node):
        return node.get("role", {}).get("value")

    @staticmethod
    def name(node):
        return node.get("name", {}).get("value", "")

    @staticmethod
    def description(node):
        return node.get("description", {}).get("value", "")

    @staticmethod
    def prop(node, name):
        for p in node.get("properties", []):
            if p["name"] == name:
                return p["value"].get("value")
        return None

    def with_role(self, role, name=None):
        return [
            n for n in self.nodes if self.role(n) == role and (name is None or self.name(n) == name)
        ]

    def one(self, role, name=None):
        found = self.with_role(role, name)
        assert len(found) == 1, f"{len(found)} nodes {role} {name!r}"
        return found[0]

    def descendants(self, node, role):
        """The descendants of node with that role, in document order."""
        out = []
        for child in node.get("childIds", []):
            c = self.by_id.get(child)
            if c is None:
                continue
            if not c.get("ignored") and self.role(c) == role:
                out.append(c)
            out.extend(self.descendants(c, role))
        return out

    def text(self, node):
        """Every static text under node, joined."""
        return " ".join(self.name(n) for n in self.descendants(node, "StaticText"))


class AccessibilityTest(WebTestCase):
    def tree(self):
        return AccessibilityTree(self.driver)

    def test_menu_bar_menus_and_items_carry_their_roles_and_names(self):
        tree = self.tree()
        bar = tree.one("menubar", "Menu")
        titles = tree.descendants(bar, "menuitem")
        self.assertEqual([tree.name(t) for t in titles], ["Game", "Computer", "Help"])
        for title in titles:
            self.assertEqual(tree.prop(title, "hasPopup"), "menu", tree.name(title))
            self.assertFalse(tree.prop(title, "expanded"), tree.name(title))

        self.qub.open_menu_by_mouse(0)
        tree = self.tree()
        self.assertTrue(tree.prop(tree.one("menuitem", "Game"), "expanded"))
        menu = tree.one("menu", "Game")
        items = tree.descendants(menu, "menuitem")
        self.assertEqual([tree.name(i) for i in items], GAME_ITEMS)
        # At start Redo Move is greyed: disabled, and only it.
        self.assertEqual([tree.name(i) for i in items if tree.prop(i, "disabled")], ["Redo Move"])
        self.assertEqual(tree.prop(items[0], "keyshortcuts"), "N")
        self.qub.key("Escape", "Escape")

        # Undo makes it an item one can choose.
        self.play_by_mouse([(1, 1)])
        self.qub.key("u")
        self.qub.open_menu_by_mouse(0)
        tree = self.tree()
        items = tree.descendants(tree.one("menu", "Game"), "menuitem")
        self.assertEqual([tree.name(i) for i in items if tree.prop(i, "disabled")], [])
        self.qub.key("Escape", "Escape")
        self.qub.key("Escape", "Escape")
        self.qub.open_menu_by_mouse(1)
        tree = self.tree()
        computer = tree.one("menu", "Computer")
        self.assertEqual([(tree.name(i), tree.prop(i, "checked"))
                          for i in tree.descendants(computer, "menuitemcheckbox")],
                         [("Plays Red", "false"), ("Plays Blue", "false")])
        self.assertEqual([(tree.name(i), tree.prop(i, "checked"))
                          for i in tree.descendants(computer, "menuitemradio")],
                         [("Classic", "true"), ("Strong", "false"), ("Expert", "false")])
        self.assertEqual([tree.name(i) for i in tree.descendants(computer, "menuitem")], ["Hint"])
        self.qub.key("Escape", "Escape")
        self.qub.open_menu_by_mouse(2)
        tree = self.tree()
        self.assertEqual(
            [tree.name(i) for i in tree.descendants(tree.one("menu", "Help"), "menuitem")],
            ["Help...", "About ..."])

    def assert_buttons_named(self, tree, where):
        names = [tree.name(b) for b in tree.with_role("button")]
        self.assertTrue(names, where)
        for name in names:
            self.assertTrue(name.strip(), f"{where}: a button without a name")
            self.assertNotIn("\u00d7", name, f"{where}: a button named by its glyph")
        return names

    def test_every_button_has_a_name(self):
        names = self.assert_buttons_named(self.tree(), "the window")
        self.assertIn("Close", names)
        for keys, title, buttons in [(["alt+slash"], "About", ["Close"]),
                                     (["alt+h", "h"], "QUB Controls:", ["Close", "Done"])]:
            self.qub.key(*keys)
            wait_until(lambda: self.qub.js("return !!document.querySelector('.qub-dialog')"), 5,
                       what=title)
            tree = self.tree()
            dialog = tree.one("dialog", title)
            self.assertTrue(tree.prop(dialog, "modal"), title)
            self.assertEqual(sorted(tree.name(b) for b in tree.descendants(dialog, "button")),
                             buttons)
            self.assert_buttons_named(tree, title)
            self.qub.key("Escape")
            wait_until(lambda: not self.qub.js("return !!document.querySelector('.qub-dialog')"), 5,
                       what=f"{title} to close")

    def test_a_message_box_is_an_alert_whose_text_is_read_out(self):
        self.qub.key("alt+g", "s")
        self.qub.wait_for_box("Saved")
        tree = self.tree()
        box = tree.one("alertdialog", "QUB")
        self.assertEqual(tree.description(box), "Saved")
        self.assertTrue(tree.prop(box, "modal"))
        self.assertIn("Saved", tree.text(box))
        # The focus is on its button, inside the alert, so it is announced at once.
        focused = [
            n for n in tree.nodes if tree.prop(n, "focused") and tree.role(n) != "RootWebArea"
        ]
        self.assertEqual([(tree.role(n), tree.name(n)) for n in focused], [("button", "OK")])
        self.assertEqual(sorted(tree.name(b) for b in tree.descendants(box, "button")),
                         ["Close", "OK"])
        # A key on the focused button closes the box once: no second box goes with it.
        self.qub.key("Return")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close")
        self.play_by_mouse([(2, 2)])


class PhoneButtonsTest(WebTestCase):
    """On a phone the touch keys join the buttons; each is named too."""
    def test_every_button_has_a_name_on_a_phone(self):
        devices.emulate(self.driver, devices.PHONE)
        self.qub = QubPage(self.driver, self.url, devices.PHONE.scale)
        tree = AccessibilityTree(self.driver)
        names = [tree.name(b) for b in tree.with_role("button")]
        self.assertGreater(len(names), 5, names)
        for name in names:
            self.assertTrue(name.strip(), f"a button without a name among {names}")
            self.assertNotIn("\u00d7", name)


class TabOrderTest(WebTestCase):
    def focused(self):
        return self.qub.js("""const e = document.activeElement;
            return e.id || e.className || e.tagName;""")

    def tabs(self, count, shift=False):
        seen = []
        for _ in range(count):
            self.qub.key("shift+Tab" if shift else "Tab")
            seen.append(self.focused())
        return seen

    def test_tab_reaches_every_control_in_order_and_stays_in_an_open_box(self):
        # The window's close box, the board, the pole pad (one stop) and its Tell button, the
        # two links, in the page's order.
        self.assertEqual(
            self.tabs(6),
            ["qub-close-box", "CANVAS", "qub-pad-cell", "qub-pad-tell", "qub-download", "qub-open"])
        self.assertEqual(
            self.tabs(5, shift=True),
            ["qub-download", "qub-pad-tell", "qub-pad-cell", "CANVAS", "qub-close-box"])
        # A box keeps the focus among its own buttons, its close box included.
        self.qub.key("alt+g", "s")
        self.qub.wait_for_box("Saved")
        self.assertEqual(self.focused(), "qub-button qub-default")
        self.assertEqual(self.tabs(3), ["qub-close-box", "qub-button qub-default", "qub-close-box"])
        self.assertEqual(self.tabs(1, shift=True), ["qub-button qub-default"])
        # Enter on the focused close box presses it: the box closes, once.
        self.tabs(1)
        self.qub.key("Return")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close")
        self.assertEqual(self.qub.boxes(), [])


class BoxesOverTheGameTest(WebTestCase):
    """A wide view, where a box centred on the view would stand apart from a window that did
    not fill it."""
    viewport = (1400, 1000)

    def window_rect(self):
        return self.qub.js("const r = document.getElementById('qub-window')"
                           ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")

    def assert_dimmed(self, before, during, points, what):
        for point in points:
            seen = self.qub.client_pixel(before, point)
            dimmed = tuple(round(v * DIM) for v in seen)
            self.assertTrue(
                near(self.qub.client_pixel(during, point), dimmed, 4),
                f"{what}: {point} is {self.qub.client_pixel(during, point)}, "
                f"not {seen} dimmed to {dimmed}")

    def test_message_box_is_centred_on_the_window_over_a_dimmed_game(self):
        self.play_by_mouse([(0, 0)])
        _, _, width, height = self.qub.geometry
        corners = [(10, 10), (width - 10, height - 10), (10, height - 10)]
        before = self.qub.screenshot()
        self.assertEqual(self.qub.client_pixel(before, corners[0]), (192, 192, 192))
        self.qub.key("alt+g", "s")
        box = self.qub.wait_for_box("Saved")
        x, y, w, h = box["rect"]
        wx, wy, ww, wh = self.window_rect()
        self.assertLessEqual(abs((x + w / 2) - (wx + ww / 2)), 1, (box["rect"], self.window_rect()))
        self.assertLessEqual(abs((y + h / 2) - (wy + wh / 2)), 1, (box["rect"], self.window_rect()))
        during = self.qub.screenshot()
        self.assert_dimmed(before, during, corners, "the game behind the box")
        # The box itself is not dimmed: its face is the window's grey.
        face = during.pixel(int(x + 6), int(y + h - 6))
        self.assertTrue(near(face, (212, 208, 200), 4), face)
        # The grid is still seen through the veil, darker.
        grid = self.qub.view.grid_corners()[0]
        self.assertTrue(
            self.qub.client_has_colour(during, grid, tuple(round(v * DIM) for v in (255, 0, 0))),
            "the dimmed grid")
        self.qub.key("Return")
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close")
        after = self.qub.wait_for_screen(
            lambda s: self.qub.client_pixel(s, corners[0]) == (192, 192, 192), "the veil gone")
        self.assertEqual(self.qub.client_pixel(after, corners[1]), (192, 192, 192))

    def test_help_and_about_open_centred_on_the_window_within_the_view(self):
        for keys, title in ((["alt+h", "h"], "QUB Controls:"), (["alt+slash"], "About")):
            self.qub.key(*keys)
            box = self.qub.wait_for_box(title=title)
            x, y, w, h = box["rect"]
            wx, wy, ww, wh = self.window_rect()
            self.assertLessEqual(abs((x + w / 2) - (wx + ww / 2)), 1, (title, box["rect"]))
            self.assertLessEqual(abs((y + h / 2) - (wy + wh / 2)), 1, (title, box["rect"]))
            self.assertTrue(
                x >= 0 and y >= 0 and x + w <= self.viewport[0] and y + h <= self.viewport[1],
                (title, box["rect"]))
            self.qub.key("Escape")
            wait_until(lambda: self.qub.boxes() == [], 5, what=f"{title} to close")

    def test_dialogs_dim_the_game_and_a_box_over_a_box_dims_it_once(self):
        _, _, width, height = self.qub.geometry
        corners = [(width - 10, height - 10)]
        before = self.qub.screenshot()
        self.qub.key("alt+slash")
        wait_until(lambda: self.qub.js("return !!document.querySelector('.qub-dialog')"), 5,
                   what="About")
        self.assert_dimmed(before, self.qub.screenshot(), corners, "the game behind About")
        self.qub.key("Escape")
        wait_until(lambda: self.qub.boxes() == [], 5, what="About to close")
        # Two boxes at once (a watch replay's end over its win): the game is dimmed as much
        # as under one.
        self.assertEqual(
            self.qub.js("""
            Module.qubPage.boxes.openMessage('QUB', 'first');
            Module.qubPage.boxes.openMessage('QUB', 'second');
            return document.querySelectorAll('.qub-veil.qub-dimmed').length;"""), 1)
        self.assert_dimmed(before, self.qub.screenshot(), corners, "the game behind two boxes")


if __name__ == "__main__":
    unittest.main(verbosity=2)
