"""The Computer menu in the page: the items show their marks, the choices are kept in the
page's storage across a reload, and the computer answers a move by itself."""
import unittest

from web_test_case import WebTestCase
from xsession import wait_until

COMPUTER = 1  # the Computer menu, between Game and Help
MARKS = ("return [...document.querySelectorAll('.qub-menu-popup')[arguments[0]]"
         ".querySelectorAll('.qub-menu-item')].map(i => i.getAttribute('aria-checked'))")


class ComputerMenuTest(WebTestCase):
    def marks(self):
        return self.qub.js(MARKS, COMPUTER)

    def choose(self, index):
        self.qub.click_menu_item(COMPUTER, index)
        wait_until(lambda: self.qub.menu_state() == (-1, -1, -1), 5, 0.05, "the menu to close")

    def test_choices_survive_a_reload_and_the_computer_answers_a_move(self):
        # Plays Red, Plays Blue, Classic, Strong, Expert; Hint has no mark.
        self.assertEqual(self.marks(), ["false", "false", "true", "false", "false", None])
        self.choose(1)  # Plays Blue
        self.choose(3)  # Strong: the level's bullet moves
        chosen = ["false", "true", "false", "true", "false", None]
        self.assertEqual(self.marks(), chosen)

        self.qub.reload()
        self.assertEqual(self.marks(), chosen)
        self.assertEqual(self.qub.js("return localStorage.getItem('qub-computer')"),
                         "red=0 blue=1 level=strong")

        # Red's move; Blue answers after its pause, the level's move named in the title.
        self.click_pole(1, 1)
        wait_until(lambda: self.qub.title().startswith("Strong: "), 5, 0.05, "Blue's answer")
        pole = self.qub.title()[len("Strong: "):]
        self.game.play(ord(pole[0]) - ord("A"), ord(pole[1]) - ord("1"))
        self.assert_board(what="the board after Blue's answer")

    def test_the_board_turns_while_the_computer_thinks_in_its_worker(self):
        # The worker's questions are held back until released, so the test knows it is
        # thinking: the program waits for nothing meanwhile.
        self.qub.js("""const thinker = Module.qubPage.thinker;
            thinker.held = [];
            const think = thinker.think.bind(thinker);
            thinker.think = (...question) => { thinker.held.push(question); return true; };
            thinker.release = () => thinker.held.splice(0).forEach((q) => think(...q));""")
        self.choose(4)  # Expert
        self.choose(1)  # Plays Blue
        self.click_pole(1, 1)
        wait_until(lambda: self.qub.js("return Module.qubPage.thinker.held.length") == 1, 5, 0.05,
                   "the question to the worker")
        before = self.qub.client_region(self.qub.screenshot())
        self.qub.right_drag((200, 300), (260, 300))
        self.wait_for_client_change(before, "the board turned while the computer thinks")
        self.assertEqual(self.qub.title(), "QUB")

        self.qub.js("Module.qubPage.thinker.release()")
        wait_until(lambda: self.qub.title().startswith("Expert: "), 20, 0.1, "Blue's answer")
        self.assertTrue(self.qub.js("return !!Module.qubPage.thinker.worker"),
                        "the search ran in a worker")


if __name__ == "__main__":
    unittest.main()
