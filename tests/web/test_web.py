"""End-to-end tests of the game's web page in headless Chromium, driven by real pointer and
key input, checked by screenshots of the page.

Run: tests/web/run.sh [WEB_BUILD_DIR] [NATIVE_BUILD_DIR]
"""
import math
import os
import tempfile
import time
import unittest

from board_checks import board_mismatches, outline_mismatches, yellow_pixels
from game_model import Game
from headless import computer_rule, output_lines
from qub_window import near
from scene import CentredView
from web_test_case import HEADLESS, WebTestCase
from xsession import wait_until

WIN_TEXT = "The Game Has been won"
# A vertical line on pole (0, 0) for player one, the other side's balls out of its way.
WINNING_GAME = [(0, 0), (1, 1), (0, 0), (2, 1), (0, 0), (1, 1), (0, 0)]
WINNING_LINE = [(0, 0, z) for z in range(4)]


class PageTest(WebTestCase):
    def test_start_up_picture(self):
        # The window is the page: it fills the browser's view, the board all but the caption,
        # the menu bar and the links.
        viewport = tuple(self.qub.js("return [innerWidth, innerHeight]"))
        self.assertEqual(self.qub.frame_size(), viewport)
        self.assertEqual(self.qub.title(), "QUB")
        self.assertEqual(self.driver.title, "QUB")
        # The tab's icon is the window's, carried by the page opened from the disk.
        self.assertEqual(
            self.qub.js("""const link = document.querySelector('link[rel=icon]');
                const image = new Image(); image.src = link.href;
                return image.decode().then(() => [image.naturalWidth, image.naturalHeight]);"""),
            [32, 32])
        _, _, width, height = self.qub.geometry
        self.assertEqual(width, viewport[0])
        self.assertTrue(viewport[1] - 80 < height < viewport[1], self.qub.geometry)
        # As high as the desktop window opens: the picture is the program's, pixel for pixel.
        self.assertEqual(self.qub.display, 1)
        shot = self.assert_board(what="the empty board")
        self.assertEqual(yellow_pixels(self.qub, shot), [])
        self.assertEqual(self.qub.background(shot), (192, 192, 192))

    def test_menu_bar_is_the_menu_table(self):
        self.assertEqual(self.qub.menu_titles(), ["Game", "Computer", "Help"])
        game = self.qub.menu_items(0)
        self.assertEqual([(label, hint, letter) for label, hint, letter, _ in game],
                         [("New Game", "N", "N"), ("Save Game", "", "S"), ("Load Game", "", "L"),
                          ("Center View", "C", "C"), ("Undo Move", "U", "U"),
                          ("Redo Move", "R", ""), ("Watch Mode", "", ""), ("Exit", "", "x")])
        self.assertEqual([label for label, *_ in self.qub.menu_items(1)],
                         ["Plays Red", "Plays Blue", "Classic", "Strong", "Expert", "Hint"])
        self.assertEqual([(label, letter) for label, _, letter, _ in self.qub.menu_items(2)],
                         [("Help...", "H"), ("About ...", "A")])

    def test_redo_item_follows_the_history(self):
        self.assertFalse(self.qub.redo_item_enabled(), "Redo Move is not greyed at start")
        self.play_by_mouse([(2, 2), (1, 3)])
        self.qub.key("u")
        self.game.undo()
        self.assert_board(what="the board after U")
        self.assertTrue(self.qub.redo_item_enabled(), "U did not enable Redo Move")
        self.qub.click_menu_item(0, 5)  # Redo Move, on the last entry
        self.game.play(1, 3)
        self.assert_board(what="the board after the menu's Redo")
        self.assertFalse(self.qub.redo_item_enabled(), "the menu's Redo on the last entry "
                         "left Redo Move enabled")
        # A greyed item chooses nothing.
        self.qub.click_menu_item(0, 5)
        time.sleep(0.3)
        self.assertEqual(self.qub.menu_state()[1], 0, "the click on a greyed item closed the menu")
        self.qub.key("Escape", "Escape")
        self.assert_board(what="the board after a click on the greyed Redo")

    def test_click_drops_a_ball_of_the_side_to_move(self):
        for pole in [(1, 2), (1, 2), (3, 0)]:
            self.click_pole(*pole)
            shot = self.assert_board(what=f"the board after a click on pole {pole}")
        # Blue's turn now: the grid is drawn blue.
        self.assertEqual(board_mismatches(self.qub, shot, self.game, side_to_move=2), [])

    def test_whole_game_to_the_win(self):
        self.play_by_mouse(WINNING_GAME[:-1])
        self.click_pole(*WINNING_GAME[-1])
        self.assertTrue(self.game.over)
        box = self.qub.wait_for_box(WIN_TEXT)
        self.assertEqual(box["title"], "QUB")
        self.qub.confirm_box(WIN_TEXT)
        # The box, over the middle of the board, hid part of it. No frame is drawn after the
        # box, so the outline seen now was drawn before the box opened.
        shot = self.qub.wait_for_screen(lambda s: not outline_mismatches(self.qub, s, WINNING_LINE),
                                        "the yellow outline")
        self.assertEqual(board_mismatches(self.qub, shot, self.game), [])
        won_screen = self.client_now()
        # A click on a won board changes nothing.
        self.qub.click(self.qub.view.pole_point(self.game, 3, 3))
        time.sleep(0.5)
        self.assertEqual(self.client_now(), won_screen)
        self.assertEqual(self.qub.boxes(), [])

    def test_keys_and_right_drag(self):
        self.play_by_mouse([(0, 0), (3, 3), (1, 0)])
        centred = self.client_now()
        self.qub.key("u")
        self.game.undo()
        self.assert_board(what="the board after U")
        self.qub.key("r")
        self.game.play(1, 0)
        self.assert_board(what="the board after R")

        # A horizontal drag turns about the window's vertical axis by two turns per client
        # height dragged; to the right, the near side moves right.
        client_height = self.qub.geometry[3]
        self.qub.right_drag((100, 300), (130, 300))
        turned = self.qub.view.with_changes(turn=-(30 / client_height) * 2.0 * 6.283185307)
        self.assert_board(view=turned, what="the board turned by a right-button drag")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1), "the drag opened a menu")
        self.qub.key("c")
        self.wait_for_client(centred, "the centred view after C")

        self.zoom_and_resize_balls(centred)

        self.qub.key("n")
        self.game = Game()
        self.assert_board(what="the board after N")

    def test_computer_move_names_its_rule_in_the_title(self):
        rule, after = computer_rule(HEADLESS, self.qub.geometry[2:], ["key A"])
        self.qub.key("a")
        wait_until(lambda: self.qub.title() == rule, 10, what="the computer's rule")
        self.assertEqual(self.driver.title, rule + " \u2013 QUB")
        self.assert_board(after, what="the board after the computer's move")

    def test_watch_mode_on_the_real_timer(self):
        # The replay of a won game: its last move opens the win box, and the next tick comes
        # while that box is open: it ends the replay ("Watch mode over" over the win box)
        # without replaying the move again.
        self.play_by_mouse(WINNING_GAME[:-1])
        self.click_pole(*WINNING_GAME[-1])
        self.qub.confirm_box(WIN_TEXT)
        self.qub.click_menu_item(0, 6)  # Watch Mode
        started = time.monotonic()
        replay = Game()
        self.assert_board(replay, what="the empty board at the start of the replay")
        seen = [time.monotonic()]
        for x, y in WINNING_GAME[:-1]:  # one move every two seconds
            replay.play(x, y)
            self.assert_board(replay, what=f"the replay of pole {(x, y)}", timeout=4)
            seen.append(time.monotonic())
        self.qub.wait_for_box(WIN_TEXT, timeout=4, count=1)
        won_at = time.monotonic()
        self.qub.wait_for_box("Watch mode over", timeout=4, count=2)
        over_at = time.monotonic()
        self.assertGreater(over_at - won_at, 1.0, "the tick after the win came at once")
        self.assertGreater(over_at - started, 2.0 * len(WINNING_GAME) - 1.0)
        self.qub.confirm_box("Watch mode over", key="Escape")
        self.qub.confirm_box(WIN_TEXT)
        shot = self.assert_board(what="the replayed game")
        self.assertEqual(outline_mismatches(self.qub, shot, WINNING_LINE), [])
        time.sleep(2.5)
        self.assertEqual(self.qub.boxes(), [], "a tick came after the replay ended")
        gaps = [b - a for a, b in zip(seen, seen[1:])]
        self.assertTrue(all(1.0 < gap < 3.5 for gap in gaps[1:]), gaps)

    def test_about_and_help_show_every_text_whole(self):
        def dialog():
            return self.qub.js("""const d = document.querySelector('.qub-dialog');
                if (!d) return null;
                const body = d.querySelector('.qub-box-body').getBoundingClientRect();
                return {title: d.querySelector('.qub-caption-text').textContent,
                  font: d.dataset.font,
                  widened: d.querySelector('.qub-box-body').dataset.widened,
                  texts: [...d.querySelectorAll('.qub-static')].map(e => [e.textContent,
                    e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight]),
                  inside: [...d.querySelectorAll('.qub-box-body > *')].every(e => {
                    const r = e.getBoundingClientRect();
                    return r.left >= body.left && r.top >= body.top &&
                           r.right <= body.right + 0.5 && r.bottom <= body.bottom + 0.5; }),
                  icons: [...d.querySelectorAll('img')].map(i => [i.dataset.icon,
                                                                   i.naturalWidth])};""")

        for keys, title, closing in [(["alt+question"], "About", "Return"),
                                     (["alt+slash"], "About", "Escape"),
                                     (["alt+h", "h"], "QUB Controls:", "Return")]:
            self.qub.key(*keys)
            # Shown once its icons, if any, have loaded.
            shown = wait_until(
                lambda: (lambda d: d
                         if d and all(w for _, w in d["icons"]) else None)(dialog()), 5, what=title)
            self.assertEqual(shown["title"], title)
            # The page lacks the templates' font: the desktop's substitute stands in, and in it
            # every text fits its control in the template's own dialog units.
            self.assertEqual(shown["font"], "9pt DejaVu Sans Condensed")
            self.assertEqual(shown["widened"], "0", f"{title}: the dialog units had to grow")
            self.assertTrue(shown["texts"])
            for text, whole in shown["texts"]:
                self.assertTrue(whole, f"{title}: a text is cut: {text!r}")
            self.assertTrue(shown["inside"], f"{title}: a control sticks out of the dialog")
            if title == "About":
                self.assertEqual(shown["icons"], [["107", 32], ["130", 32]])
            self.qub.key(closing)
            wait_until(lambda: dialog() is None, 5, what=f"{title} to close")
        # The Done button and the close box.
        self.qub.click_menu_item(2, 0)
        wait_until(dialog, 5, what="Help")
        self.qub.click_at(*self.element_centre(".qub-dialog .qub-button"))
        wait_until(lambda: dialog() is None, 5, what="Help to close by its button")
        self.qub.click_menu_item(2, 1)
        wait_until(dialog, 5, what="About")
        self.qub.click_at(*self.element_centre(".qub-dialog .qub-close-box"))
        wait_until(lambda: dialog() is None, 5, what="About to close by its close box")
        self.assert_board(what="the board after the dialogs")

    def element_centre(self, selector):
        r = self.qub.js(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", selector)
        return r[0], r[1]

    def test_menu_keyboard_mode(self):
        self.qub.key("alt")
        self.assertEqual(self.qub.menu_state(), (0, -1, -1))
        self.qub.key("Right")
        self.assertEqual(self.qub.menu_state(), (1, -1, -1))
        self.qub.key("Down")
        self.assertEqual(self.qub.menu_state(), (1, 1, 0))
        self.qub.key("Left")
        self.assertEqual(self.qub.menu_state(), (0, 0, 0))
        self.qub.key("Down", "Down", "Down")  # Center View
        self.assertEqual(self.qub.menu_state(), (0, 0, 3))
        self.qub.key("Escape")
        self.assertEqual(self.qub.menu_state(), (0, -1, -1))
        self.qub.key("Escape")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        self.qub.key("F10")
        self.assertEqual(self.qub.menu_state(), (0, -1, -1))
        self.qub.key("F10")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        # Keys of the menu mode never reach the window: U here is nothing, not Undo.
        self.play_by_mouse([(2, 2)])
        self.qub.key("alt", "u")
        self.qub.key("Escape")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))
        self.assert_board(what="the board after U in the menu bar")
        # Alt+G, then an item's letter chooses it.
        self.qub.key("alt+g", "n")
        self.game = Game()
        self.assert_board(what="the board after Alt+G N")
        self.assertEqual(self.qub.menu_state(), (-1, -1, -1))

    def test_resizing_the_window(self):
        # The browser's window resized: the page's window follows, and so does the board.
        before = self.qub.geometry
        viewport = self.qub.js("return [innerWidth, innerHeight]")
        size = self.driver.get_window_size()
        self.driver.set_window_size(size["width"] + 120, size["height"] + 60)
        wait_until(lambda: self.qub.frame_size() == (viewport[0] + 120, viewport[1] + 60), 5,
                   what="the new window size")
        self.qub.measure()
        # The client area grew by as much as the view; the window procedure hears it in the
        # program's pixels, the CSS pixels over the display scale, which grows with it.
        css = (before[2] + 120, before[3] + 60)
        scale = self.qub.display
        self.assertEqual(scale, min(css) / min(before[2:]))
        self.assertEqual(self.qub.geometry[2:], tuple(math.ceil(v / scale - 1e-9) for v in css))
        self.qub.view = CentredView(*self.qub.geometry[2:])
        self.assert_board(what="the board centred in the larger client area")
        self.play_by_mouse([(3, 3)])

    def test_save_reload_and_load(self):
        self.save_reload_and_load()

    def test_downloaded_file_is_the_desktop_programs_file(self):
        poles = [(0, 0), (1, 2), (3, 1), (1, 2)]
        points = self.play_by_mouse(poles)
        self.qub.click_menu_item(0, 1)  # Save Game
        self.qub.confirm_box("Saved")
        self.qub.click_link("qub-download")
        downloaded = self.downloaded()
        with tempfile.TemporaryDirectory() as cwd:
            script = [f"lclick {x} {y}" for x, y in points] + ["command 32773"]
            lines = output_lines(HEADLESS, self.qub.geometry[2:], script, cwd)
            self.assertIn("message Saved", lines)
            with open(os.path.join(cwd, "QuickSave.sav"), "rb") as f:
                desktop = f.read()
        self.assertEqual(downloaded, desktop)
        self.assertEqual(downloaded, self.game.quick_save_bytes())

    def test_opened_files_load_through_the_same_loader(self):
        self.play_by_mouse([(2, 2), (2, 2)])
        self.save_by_keyboard()
        stored = self.game.quick_save_bytes()
        before = self.client_now()
        damaged = os.path.join(self.scratch, "damaged", "QuickSave.sav")
        os.makedirs(os.path.dirname(damaged))
        with open(damaged, "wb") as f:
            f.write(stored + b"\x00")  # one byte too many
        self.qub.open_file(damaged)
        self.qub.wait_for_box("Couldn't Load")
        self.qub.click_at(*self.element_centre(".qub-message-box .qub-close-box"))  # its close box
        wait_until(lambda: self.qub.boxes() == [], 5, what="the box to close")
        self.assertEqual(self.client_now(), before)
        self.qub.key("n")
        self.qub.key("alt+g", "l")  # the stored file is the one saved, not the damaged one
        self.qub.confirm_box("Loaded")
        self.assert_board(what="the stored game after the damaged file")

        other = Game()
        for pole in [(3, 3), (0, 1), (3, 3)]:
            other.play(*pole)
        good = os.path.join(self.scratch, "good", "QuickSave.sav")
        os.makedirs(os.path.dirname(good))
        with open(good, "wb") as f:
            f.write(other.quick_save_bytes())
        self.qub.open_file(good)
        self.qub.confirm_box("Loaded")
        self.game = other
        self.assert_board(what="the opened game")
        # It is the page's quick-save file now, and stays so over a reload.
        self.qub.reload()
        self.qub.click_link("qub-download")
        self.assertEqual(self.downloaded(), other.quick_save_bytes())

    def test_exit_and_the_close_box_take_the_window_off_the_page(self):
        self.qub.key("alt+g", "x")
        wait_until(lambda: self.qub.frame_size() == (), 5, what="the window to go")
        self.qub.key("n", "alt+g")  # nothing left to take them
        self.assertEqual(self.qub.boxes(), [])
        self.qub.load()
        self.qub.click_at(*self.element_centre("#qub-window .qub-close-box"))
        wait_until(lambda: self.qub.frame_size() == (), 5, what="the window to close")


class HighDpiPageTest(WebTestCase):
    scale = 2

    def test_back_buffer_has_the_device_pixels_and_lines_stay_sharp(self):
        _, _, width, height = self.qub.geometry
        self.assertEqual(
            self.qub.js("const c = document.querySelector('#qub-client canvas');"
                        "return [c.width, c.height];"), [2 * width, 2 * height])
        shot = self.assert_board(what="the empty board at scale 2")
        # A horizontal line of the ground grid, across its middle: two device rows of pure
        # red, none of a blend of red and the background.
        (ax, ay), (bx, _) = next((a, b) for a, b in self.qub.view.segments()
                                 if a[1] == b[1] and abs(a[0] - b[0]) > 100 and a[1] > height // 2)
        x, y = self.qub.device(*self.qub.to_root(((ax + bx) // 2, ay)))
        column = [shot.pixel(x, y + dy) for dy in range(-4, 5)]
        background = self.qub.background(shot)
        self.assertEqual(sum(1 for c in column if near(c, (255, 0, 0), 8)), 2, column)
        self.assertTrue(all(near(c, (255, 0, 0), 8) or near(c, background, 8) for c in column),
                        column)
        self.play_by_mouse([(1, 1)])


class ServedPageTest(WebTestCase):
    """The same page from a server (make serve-web), where the storage is the server's."""
    served = True

    def test_save_reload_and_load(self):
        self.assertTrue(self.qub.url.startswith("http://127.0.0.1:"))
        self.save_reload_and_load()

    def test_installed_app_has_every_icon_a_phone_asks_for(self):
        icons = self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            (async () => {
              const link = document.querySelector('link[rel=manifest]');
              const manifest = await (await fetch(link.href)).json();
              const seen = [];
              for (const icon of manifest.icons) {
                const image = new Image();
                image.src = new URL(icon.src, link.href);
                await image.decode();
                const c = document.createElement('canvas');
                c.width = image.naturalWidth;
                c.height = image.naturalHeight;
                const g = c.getContext('2d');
                g.drawImage(image, 0, 0);
                const corner = g.getImageData(0, 0, 1, 1).data[3];
                seen.push([icon.sizes, icon.purpose || 'any',
                           `${image.naturalWidth}x${image.naturalHeight}`, corner]);
              }
              return seen;
            })().then(done, (e) => done(String(e)));""")
        self.assertIsInstance(icons, list, icons)
        for sizes, _, natural, _ in icons:
            self.assertEqual(sizes, natural)
        kinds = {(sizes, purpose) for sizes, purpose, _, _ in icons}
        for wanted in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            self.assertIn(wanted, kinds)
        # A maskable icon is opaque to its corners, which a phone's mask may show.
        self.assertTrue(
            all(corner == 255 for _, purpose, _, corner in icons if purpose == "maskable"), icons)


if __name__ == "__main__":
    unittest.main(verbosity=2)
