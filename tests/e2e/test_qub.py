"""End-to-end tests of the QUB window in a real X server, driven by real input events.

Run: tests/e2e/run.sh [BUILD_DIR]
"""
import os
import subprocess
import tempfile
import time
import unittest

from board_checks import board_mismatches, outline_mismatches, yellow_pixels
from dialog_layout import ShownBox, Template
from game_model import Game
from headless import final_state, headless_binary
from qub_test_case import ARTIFACTS, BINARY, QubTestCase, unavailable
from qub_window import near
from user_steps import skip_unless_available
from xsession import XSession, wait_until


class QubWindowTest(QubTestCase):
    # -- tests ----------------------------------------------------------------------------
    def test_redo_item_follows_the_history(self):
        self.assertFalse(self.redo_item_enabled(), "Redo Move is not greyed at start")
        self.play_by_mouse([(2, 2), (1, 3)])
        self.qub.key("u")
        self.game.undo()
        self.assert_board(what="the board after U")
        self.assertTrue(self.redo_item_enabled(), "U did not enable Redo Move")
        self.qub.key("r")  # the key leaves the item enabled on the last entry
        self.game.play(1, 3)
        self.assert_board(what="the board after R")
        self.assertTrue(self.redo_item_enabled(), "R greyed Redo Move")

        popup = self.open_menu_by_mouse("alt+g")
        self.click_menu_item(popup, 4, 8)  # Undo Move
        self.game.undo()
        self.assert_board(what="the board after the menu's Undo")
        popup = self.open_menu_by_mouse("alt+g")
        self.click_menu_item(popup, 5, 8)  # Redo Move, on the last entry
        self.game.play(1, 3)
        self.assert_board(what="the board after the menu's Redo")
        self.assertFalse(self.redo_item_enabled(), "the menu's Redo on the last entry "
                         "left Redo Move enabled")

    def test_start_computer_move_and_quick_save(self):
        x, y, width, height = self.qub.geometry
        print(
            f"\nmain window at ({x}, {y}), {width} x {height}; client area starts "
            f"{self.qub.client_top} px below its top", flush=True)
        # Outer size and place: under a window manager, with the frame it draws.
        self.assertEqual(self.session.outer_geometry(self.qub.window), (100, 100, 400, 400))
        self.assertEqual(self.qub.title(), "QUB")
        shot = self.assert_board(what="the empty board")
        self.assertEqual(yellow_pixels(self.qub, shot), [])

        # The first draw of the random source after start is 41: pole 9, that is (1, 2).
        self.qub.key("a")
        wait_until(lambda: self.qub.title() == "Tested Random", 10, what="the computer's rule")
        self.game.play(1, 2)
        self.assert_board(what="the board after the computer's move")

        self.save_by_keyboard()
        self.assertEqual(self.saved_bytes(), self.game.quick_save_bytes())

    def test_whole_game_by_mouse_with_undo_redo_save_and_load(self):
        self.play_by_mouse([(0, 0), (1, 1), (0, 0), (2, 1), (0, 0), (1, 1)])

        self.qub.key("u")
        self.game.undo()
        self.assert_board(what="the board after U")
        self.qub.key("r")
        self.game.play(1, 1)
        self.assert_board(what="the board after R")

        self.save_by_keyboard()
        self.assertEqual(self.saved_bytes(), self.game.quick_save_bytes())

        self.click_pole(0, 0)  # the fourth ball on pole (0, 0): a vertical line
        self.assertTrue(self.game.over)
        self.qub.confirm_box()  # "The Game Has been won"
        shot = self.assert_board(what="the won board")
        winning = [(0, 0, z) for z in range(4)]
        self.assertEqual(outline_mismatches(self.qub, shot, winning), [])
        won_screen = self.qub.client_region(shot)

        # A click on a won board changes nothing.
        self.qub.click(self.qub.view.pole_point(self.game, 3, 3))
        time.sleep(1)
        self.assertEqual(self.client_now(), won_screen)

        # Save through the mouse: the winner is still the side to move.
        popup = self.open_menu_by_mouse("alt+g")
        self.click_menu_item(popup, 1, 8)
        self.qub.confirm_box()
        saved = self.saved_bytes()
        self.assertEqual(saved, self.game.quick_save_bytes())
        self.assertEqual(saved[0], 1)

        self.qub.key("n")
        self.assert_board(Game(), what="the board after N")

        self.qub.key("alt+g")
        time.sleep(0.3)
        self.qub.key("l")
        self.qub.confirm_box()  # "Loaded"
        shot = self.assert_board(what="the loaded game")
        self.assertEqual(outline_mismatches(self.qub, shot, winning), [])

        self.qub.key("alt+g")
        time.sleep(0.3)
        self.qub.key("x")
        self.assertEqual(self.qub.wait_for_exit(), 0)

    def test_view_controls_return_to_the_centred_view(self):
        self.play_by_mouse([(0, 0), (3, 3), (1, 0)])
        centred = self.client_now()

        # A horizontal drag turns about the window's vertical axis by two turns per client
        # height dragged; to the right, the near side moves right.
        _, _, _, height = self.qub.geometry
        client_height = height - self.qub.client_top
        self.qub.right_drag((100, 330), (130, 330))
        turned = self.qub.view.with_changes(turn=-(30 / client_height) * 2.0 * 6.283185307)
        self.assert_board(view=turned, what="the board turned by a right-button drag")
        self.qub.key("c")
        self.wait_for_client(centred, "the centred view after C")

        self.qub.right_drag((150, 150), (210, 190))
        self.wait_for_client_change(centred, "the board to turn")
        self.qub.key("c")
        self.wait_for_client(centred, "the centred view after C")

        self.zoom_and_resize_balls(centred)

    def test_watch_mode_replays_the_game(self):
        self.play_by_mouse([(0, 0), (1, 0), (2, 0)])
        before = self.client_now()

        popup = self.open_menu_by_mouse("alt+g")
        self.click_menu_item(popup, 6, 8)
        started = time.monotonic()
        replay = Game()
        shot = self.assert_board(replay, what="the empty board at the start of the replay")
        self.assertTrue(self.caption_shown(shot), "no Watch Mode caption")

        for x, y in [(0, 0), (1, 0)]:  # one move every two seconds
            replay.play(x, y)
            self.assert_board(replay, what=f"the replay of pole {(x, y)}", timeout=4)
        self.qub.confirm_box(timeout=8)  # "Watch mode over" after the third tick
        elapsed = time.monotonic() - started
        self.assertGreater(elapsed, 5.0)
        shot = self.qub.wait_for_screen(lambda s: not self.caption_shown(s),
                                        "the caption to go after the replay")
        self.assertEqual(board_mismatches(self.qub, shot, self.game), [])
        self.assertEqual(self.qub.client_region(shot), before)

    def test_menu_bar_keyboard_mode_gives_the_keys_back(self):
        self.play_by_mouse([(3, 3)])
        centred = self.client_now()

        def menu_bar():
            return self.qub.menu_bar_region(self.session.screenshot())

        plain_bar = menu_bar()

        # A menu opened by a click: Esc closes it and leaves its title highlighted, a second
        # Esc leaves the bar, and the arrows reach the window procedure again.
        popup = self.open_menu_by_mouse("alt+g")
        self.qub.key("Escape")
        wait_until(lambda: popup not in self.qub.own_windows(), 5, what="the menu to close")
        wait_until(lambda: menu_bar() != plain_bar, 5, what="the Game title highlighted")
        self.qub.key("Escape")
        wait_until(lambda: menu_bar() == plain_bar, 5, what="the highlight to go")
        self.qub.key("Right")
        self.assert_board(view=self.qub.view.with_changes(ball_radius=16),
                          what="a larger ball after Esc, Esc, Right")
        self.qub.key("Left")
        self.wait_for_client(centred, "the ball back at its size")

        # Alt alone enters the bar with the first title highlighted; Esc leaves it.
        self.qub.key("alt")
        wait_until(lambda: menu_bar() != plain_bar, 5, what="a title highlighted after Alt")
        self.qub.key("Escape")
        wait_until(lambda: menu_bar() == plain_bar, 5, what="the highlight to go after Esc")
        self.qub.key("Up")
        self.assert_board(view=self.qub.view.with_changes(zoom=1.1), what="zoomed in by Up")
        self.qub.key("c")
        self.wait_for_client(centred, "the centred view after C")

        # F10 enters the bar too; Down then opens the Game menu instead of zooming out.
        before = set(self.qub.own_windows())
        self.qub.key("F10")
        wait_until(lambda: menu_bar() != plain_bar, 5, what="a title highlighted after F10")
        self.qub.key("Down")
        popup = wait_until(lambda: [w for w in self.qub.own_windows() if w not in before], 5,
                           what="the Game menu opened by Down")[0]
        self.qub.key("Escape", "Escape")
        wait_until(lambda: popup not in self.qub.own_windows(), 5, what="the menu to close")
        wait_until(lambda: menu_bar() == plain_bar, 5, what="the bar to let go")
        self.wait_for_client(centred, "the view as it was: Down opened the menu, not zoomed")
        self.qub.key("Down")
        self.assert_board(view=self.qub.view.with_changes(zoom=0.9),
                          what="zoomed out by Down once the bar has let go")

    def test_dialog_boxes_show_every_line_of_their_texts(self):
        for title, name, keys in (("QUB Controls:", "Help", ("alt+h", "h")), ("About", "About",
                                                                              ("alt+slash",))):
            for key in keys:
                self.qub.key(key)
                time.sleep(0.3)
            box = self.qub.wait_for_box(title)
            shown = ShownBox(Template(name), self.session.window_geometry(box))
            time.sleep(0.5)
            shot = self.session.screenshot()
            for index in range(len(shown.template.texts)):
                self.assertEqual(shown.line_mismatches(shot, index), [],
                                 f"{name} box, text {index}")
            self.qub.close_box(box, "Escape")

    def caption_shown(self, shot):
        # "Watch Mode" is written at the client's top-left corner, where nothing else is drawn.
        background = self.qub.background(shot)
        return any(not near(self.qub.client_pixel(shot, (x, y)), background, 8)
                   for x in range(0, 80) for y in range(0, 14))

    def test_debug_fill_and_dialogs(self):
        # The fill draws its colours from the program's random source; the windowless
        # driver, given the same key, says which.
        self.qub.key("f")
        _, _, width, height = self.qub.geometry
        filled = final_state(headless_binary(os.path.abspath(BINARY)),
                             (width, height - self.qub.client_top), ["key F"])
        self.assertEqual(len(filled.cells), 64)
        self.assertEqual(set(filled.cells.values()), {1, 2})
        self.assert_board(filled, what="the board after the debug fill")

        self.qub.key("n")
        self.assert_board(what="the empty board after N")

        self.qub.key("alt+h")
        time.sleep(0.3)
        self.qub.key("h")
        self.qub.confirm_box("QUB Controls:")

        popup = self.open_menu_by_mouse("alt+h")
        self.click_menu_item(popup, 1, 2)
        self.qub.confirm_box("About")

        # Both accelerators of About: Alt with "/" and Alt with "?".
        self.qub.key("alt+slash")
        box = self.qub.wait_for_box("About")
        self.qub.close_box(box, "Escape")
        self.qub.key("alt+question")
        self.qub.confirm_box("About")


class ScaledWindowTest(unittest.TestCase):
    """The window at Qt's scale factor 2, on a screen large enough for its boxes."""
    def setUp(self):
        skip_unless_available(unavailable())
        self.session = XSession(1600, 1400)
        self.addCleanup(self.session.close)
        self.workdir = tempfile.mkdtemp(prefix="qub-e2e-cwd-")
        self.log = open(os.path.join(ARTIFACTS, "scale-2.log"), "w")
        self.addCleanup(self.log.close)

    def test_help_box_shows_every_line_at_scale_2(self):
        env = dict(self.session.env, QT_SCALE_FACTOR="2")
        process = subprocess.Popen([os.path.abspath(BINARY)], cwd=self.workdir, env=env,
                                   stdout=self.log, stderr=subprocess.STDOUT)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)

        def own():
            out = self.session.xdotool("search", "--onlyvisible", "--pid", process.pid, check=False)
            return [int(w) for w in out.split()]

        main = wait_until(own, 15, 0.1, "the window at scale 2")[0]
        time.sleep(1)
        self.session.xdotool("windowfocus", "--sync", main, check=False)
        self.session.xdotool("key", "alt+h")
        time.sleep(0.3)
        self.session.xdotool("key", "h")
        box = wait_until(
            lambda: [w for w in own() if self.session.window_name(w) == "QUB Controls:"], 15, 0.1,
            "the Help box at scale 2")[0]
        shown = ShownBox(Template("Help"), self.session.window_geometry(box), scale=2)
        time.sleep(0.5)
        shot = self.session.screenshot()
        for index in range(len(shown.template.texts)):
            problems = shown.line_mismatches(shot, index)
            if problems:
                self.session.save_screenshot(os.path.join(ARTIFACTS, "help-scale-2.png"))
            self.assertEqual(problems, [], f"text {index}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
