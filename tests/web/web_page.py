"""The game's page as a user sees it: its window (frame, caption, menu bar, client canvas),
its boxes and its links, with the same reading of the client area as the desktop window's
tests (board_checks), and real pointer and key input through selenium."""
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import screenshot
from qub_window import near
from scene import CentredView, PLAYER_COLOURS
from xsession import wait_until

PAGE_TIMEOUT = 15
FRAME_TIMEOUT = 5

KEYS = {
    "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Left": Keys.ARROW_LEFT,
    "Right": Keys.ARROW_RIGHT, "Return": Keys.ENTER, "Escape": Keys.ESCAPE, "F10": Keys.F10,
    "Tab": Keys.TAB
}


class QubPage:
    def __init__(self, driver, url, scale=1):
        self.driver = driver
        self.url = url
        self.scale = scale  # device pixels a CSS pixel: screenshots are in device pixels
        self.load()

    def load(self):
        self.driver.get(self.url)
        self.wait_for_first_frame()

    def reload(self):
        self.driver.refresh()
        self.wait_for_first_frame()

    def wait_for_first_frame(self):
        wait_until(
            lambda: self.js("return !!(window.Module && Module.qubPage && "
                            "Module.qubPage.surface.firstFrameAt !== null)"), PAGE_TIMEOUT, 0.05,
            "the first frame")
        self.measure()
        self.view = CentredView(self.geometry[2], self.geometry[3])

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def measure(self):
        """The client canvas's place in the viewport, in CSS pixels. As for the desktop
        window, geometry is (x, y, width, height) with the client area client_top below y:
        here the client area itself."""
        box = self.js("const r = document.querySelector('#qub-client canvas')"
                      ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];")
        self.geometry = tuple(int(round(v)) for v in box)
        self.client_top = 0
        return self.geometry

    def frame_size(self):
        return tuple(
            self.js("const f = document.getElementById('qub-window');"
                    "return f ? [f.offsetWidth, f.offsetHeight] : null;") or ())

    def title(self):
        return self.js("return document.querySelector('#qub-window .qub-caption-text')"
                       ".textContent")

    # -- the client area, read from screenshots -------------------------------------------
    def screenshot(self):
        return screenshot(self.driver)

    def to_root(self, point):
        x0, y0, _, _ = self.geometry
        return x0 + point[0], y0 + point[1]

    def device(self, x, y):
        return int(x * self.scale), int(y * self.scale)

    def centre(self, x, y):
        """The device pixel in the middle of a client pixel, where its colour is read."""
        return self.device(x + 0.5, y + 0.5) if self.scale != 1 else self.device(x, y)

    def client_pixel(self, shot, point):
        return shot.pixel(*self.centre(*self.to_root(point)))

    def client_has_colour(self, shot, point, colour, reach=1):
        x, y = self.to_root(point)
        return any(
            near(shot.pixel(*self.centre(x + dx, y + dy)), colour)
            for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))

    def client_region(self, shot):
        x0, y0, width, height = self.geometry
        return shot.region(*self.device(x0, y0), *self.device(x0 + width, y0 + height))

    def background(self, shot):
        _, _, width, height = self.geometry
        return self.client_pixel(shot, (width - 2, height - 2))

    def wait_for_screen(self, predicate, what, timeout=FRAME_TIMEOUT):
        return wait_until(lambda: (lambda s: s if predicate(s) else None)(self.screenshot()),
                          timeout, 0.1, what)

    def grid_shown(self, shot, player=1):
        return all(
            self.client_has_colour(shot, corner, PLAYER_COLOURS[player])
            for corner in self.view.grid_corners())

    # -- input ----------------------------------------------------------------------------
    def key(self, *keys):
        """Keys by the desktop tests' names: "u", "Up", "alt+g", "alt+question"..."""
        for key in keys:
            chain = ActionChains(self.driver)
            if key.startswith("alt+"):
                name = key[4:]
                character = {"question": "?", "slash": "/"}.get(name, name)
                chain.key_down(Keys.ALT)
                if character == "?":
                    chain.key_down(Keys.SHIFT).send_keys("?").key_up(Keys.SHIFT)
                else:
                    chain.send_keys(character)
                chain.key_up(Keys.ALT)
            elif key.startswith("shift+"):
                name = key[6:]
                chain.key_down(Keys.SHIFT).send_keys(KEYS.get(name, name)).key_up(Keys.SHIFT)
            elif key == "alt":
                chain.key_down(Keys.ALT).key_up(Keys.ALT)
            else:
                chain.send_keys(KEYS.get(key, key))
            chain.perform()
            time.sleep(0.05)

    def _pointer(self):
        return ActionBuilder(self.driver, duration=0)

    def click(self, point, button=MouseButton.LEFT):
        self.click_at(*self.to_root(point), button=button)

    def click_at(self, x, y, button=MouseButton.LEFT):
        actions = self._pointer()
        actions.pointer_action.move_to_location(int(x), int(y))
        actions.pointer_action.pointer_down(button)
        actions.pointer_action.pointer_up(button)
        actions.perform()

    def right_drag(self, start, end, steps=8):
        x, y = self.to_root(start)
        ex, ey = self.to_root(end)
        self.drag_at((x, y), (ex, ey), MouseButton.RIGHT, steps)

    def drag_at(self, start, end, button, steps=8):
        (x, y), (ex, ey) = start, end
        actions = self._pointer()
        pointer = actions.pointer_action
        pointer.move_to_location(int(x), int(y))
        pointer.pointer_down(button)
        for i in range(1, steps + 1):
            pointer.move_to_location(int(x + (ex - x) * i / steps), int(y + (ey - y) * i / steps))
            pointer.pause(0.02)
        pointer.pointer_up(button)
        actions.perform()

    # -- boxes ----------------------------------------------------------------------------
    def boxes(self):
        """The open boxes, bottom first: [{title, text, rect}]."""
        return self.js("""return [...document.querySelectorAll('.qub-box')].map(b => {
            const r = b.getBoundingClientRect();
            const text = b.querySelector('.qub-message-text');
            return {title: b.querySelector('.qub-caption-text').textContent,
                    text: text ? text.textContent : null,
                    rect: [r.left, r.top, r.width, r.height]};
        });""")

    def wait_for_box(self, text=None, title="QUB", timeout=PAGE_TIMEOUT, count=None):
        def found():
            boxes = self.boxes()
            if count is not None and len(boxes) != count:
                return None
            top = boxes[-1] if boxes else None
            if top and top["title"] == title and (text is None or top["text"] == text):
                return top
            return None

        return wait_until(found, timeout, 0.05, f"a box {title!r} {text or ''}")

    def confirm_box(self, text=None, title="QUB", key="Return", timeout=PAGE_TIMEOUT):
        """Waits for the box, presses a key on it; returns the screen seen while it was up."""
        before = len(wait_until(self.boxes, timeout, 0.05, "a box"))
        self.wait_for_box(text, title, timeout)
        seen = self.screenshot()
        self.key(key)
        wait_until(lambda: len(self.boxes()) < before, PAGE_TIMEOUT, 0.05, "the box to close")
        return seen

    # -- the menu -------------------------------------------------------------------------
    def menu_titles(self):
        return self.js("return [...document.querySelectorAll('.qub-menu-title')]"
                       ".map(t => t.firstChild.textContent)")

    def menu_items(self, popup):
        return self.js(
            """return [...document.querySelectorAll('.qub-menu-popup')[arguments[0]]
            .querySelectorAll('.qub-menu-item')].map(i => [i.children[0].textContent,
            i.children[1].textContent, i.querySelector('u') ? i.querySelector('u').textContent
            : '', !i.classList.contains('qub-greyed')]);""", popup)

    def menu_state(self):
        """(selected title index or -1, popup shown or -1, highlighted item or -1)."""
        return tuple(
            self.js("""const titles = [...document.querySelectorAll('.qub-menu-title')];
            const popups = [...document.querySelectorAll('.qub-menu-popup')];
            const shown = popups.findIndex(p => !p.hidden);
            const items = shown < 0 ? [] : [...popups[shown].querySelectorAll('.qub-menu-item')];
            return [titles.findIndex(t => t.classList.contains('qub-selected')), shown,
                    items.findIndex(i => i.classList.contains('qub-highlight'))];"""))

    def open_menu_by_mouse(self, popup):
        rect = self.js(
            "const r = document.querySelectorAll('.qub-menu-title')[arguments[0]]"
            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];", popup)
        self.click_at(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
        wait_until(lambda: self.menu_state()[1] == popup, 5, 0.05, "the menu popup")

    def click_menu_item(self, popup, index):
        self.open_menu_by_mouse(popup)
        rect = self.item_rect(popup, index)
        self.click_at(rect[0] + rect[2] / 3, rect[1] + rect[3] / 2)

    def item_rect(self, popup, index):
        return self.js(
            "const r = document.querySelectorAll('.qub-menu-popup')[arguments[0]]"
            ".querySelectorAll('.qub-menu-item')[arguments[1]].getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", popup, index)

    def redo_item_enabled(self):
        """Opens the Game menu and reads whether "Redo Move" is drawn in black text or greyed,
        from the screen."""
        self.open_menu_by_mouse(0)
        index = [label for label, *_ in self.menu_items(0)].index("Redo Move")
        x, y, w, h = self.item_rect(0, index)
        shot = self.screenshot()
        darkest = min(
            sum(shot.pixel(px, py)) for px in range(int(x) + 4, int(x + w * 2 / 3))
            for py in range(int(y) + 2,
                            int(y + h) - 2))
        self.key("Escape", "Escape")
        wait_until(lambda: self.menu_state() == (-1, -1, -1), 5, 0.05, "the menu to close")
        return darkest < 3 * 80

    # -- the links ------------------------------------------------------------------------
    def click_link(self, element_id):
        link = self.driver.find_element(By.ID, element_id)
        rect = link.rect
        self.click_at(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)

    def open_file(self, path):
        """What "Open a QuickSave.sav..." does once the user picked path in the file chooser
        (which a driven browser does not show)."""
        self.driver.find_element(By.ID, "qub-open-file").send_keys(path)

    def timings(self):
        return self.js("return Module.qubPage.timings()")
