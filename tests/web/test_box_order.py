"""The page's boxes at the end of a watch replay of a won game, in the order recorded for
every window (tests/shell/box_order/won_replay.txt, which the Qt and Wine tests hold their
windows to as well).

Run: tests/web/run.sh (or python3 -m unittest test_box_order with its environment)
"""
import unittest

from box_order import read_slowly, recorded
from web_test_case import WebTestCase
from xsession import wait_until


class BoxOrderTest(WebTestCase):
    def test_won_replay_shows_the_recorded_boxes(self):
        moves, expected = recorded()
        self.play_by_mouse(moves[:-1])
        self.click_pole(*moves[-1])
        self.qub.confirm_box("The Game Has been won")
        self.qub.click_menu_item(0, 6)  # Watch Mode

        def close_top():
            before = len(self.qub.boxes())
            self.qub.key("Return")
            wait_until(lambda: len(self.qub.boxes()) < before, 5, 0.05, "the box to close")

        seen = read_slowly(lambda: [box["text"] for box in self.qub.boxes()], close_top,
                           len(expected), timeout=2.0 * len(moves) + 20)
        self.assertEqual(seen, expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
