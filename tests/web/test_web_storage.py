"""The page's quick-save file in the browser's storage, with two tabs of the page open, with a
storage that refuses the write, with a file the earlier page saved, and with a file far too
large opened from the disk."""
import os
import time
import unittest

from game_model import Game
from web_page import QubPage
from web_test_case import WebTestCase
from xsession import wait_until

STORED_BYTES = "return Module.qubPage.storage.read().then(b => b ? Array.from(b) : null)"


class StoredFileTest(WebTestCase):
    def played(self, poles):
        game = Game()
        for pole in poles:
            game.play(*pole)
        return game

    def stored_bytes(self):
        stored = self.qub.js(STORED_BYTES)
        return bytes(stored) if stored is not None else None

    def open_second_tab(self):
        first = (self.driver.current_window_handle, self.qub)
        self.driver.switch_to.new_window("tab")
        second = (self.driver.current_window_handle, QubPage(self.driver, self.url, self.scale))
        return first, second

    def switch_to(self, tab):
        handle, page = tab
        self.driver.switch_to.window(handle)
        self.qub = page

    def test_a_load_in_one_tab_finds_the_other_tabs_save_and_boxes_write_nothing_back(self):
        a, b = self.open_second_tab()
        older = self.played([(0, 0), (1, 1)])
        newer = self.played([(3, 3), (2, 2), (3, 3)])

        self.switch_to(a)  # A saves first, then B saves a newer game
        self.play_by_mouse([(0, 0), (1, 1)])
        self.save_by_keyboard()
        self.switch_to(b)
        self.game = Game()
        self.play_by_mouse([(3, 3), (2, 2), (3, 3)])
        self.save_by_keyboard()

        self.switch_to(a)  # A's Load brings B's game, and A's boxes leave B's save stored
        self.qub.key("alt+g", "l")
        self.qub.confirm_box("Loaded")
        self.game = newer
        self.assert_board(what="B's game loaded in tab A")
        dialog_open = "return !!document.querySelector('.qub-dialog')"
        self.qub.key("alt+question")  # the About dialog, and its OK
        wait_until(lambda: self.qub.js(dialog_open), 5, what="About")
        self.qub.key("Return")
        wait_until(lambda: not self.qub.js(dialog_open), 5, what="About to close")
        self.assertEqual(self.stored_bytes(), newer.quick_save_bytes())
        self.assertNotEqual(older.quick_save_bytes(), newer.quick_save_bytes())

        self.qub.reload()  # a reload of A writes nothing back either
        self.switch_to(b)
        self.qub.key("n", "alt+g", "l")
        self.qub.confirm_box("Loaded")
        self.assert_board(what="B's own game loaded again in tab B")
        self.assertEqual(self.stored_bytes(), newer.quick_save_bytes())

    def test_a_refused_write_says_couldnt_save_and_the_older_save_stays(self):
        self.play_by_mouse([(1, 2)])
        self.save_by_keyboard()
        older = self.played([(1, 2)])
        # The browser refuses the write as it does when the storage is full: at once, or by
        # aborting the transaction once the request is made.
        for refusal in [
                """IDBObjectStore.prototype.put = function () {
                            throw new DOMException('The quota has been exceeded.',
                                                   'QuotaExceededError');
                        };""", """const put = IDBObjectStore.prototype.put;
                        IDBObjectStore.prototype.put = function (...args) {
                            const request = put.apply(this, args);
                            this.transaction.abort();
                            return request;
                        };"""
        ]:
            self.qub.js(refusal)
            self.game = Game()
            self.qub.key("n")
            self.play_by_mouse([(0, 3)])
            self.qub.key("alt+g", "s")
            self.qub.confirm_box("Couldn't Save")
            self.qub.reload()  # the refusal went with the page
            self.qub.key("alt+g", "l")
            self.qub.confirm_box("Loaded")
            self.game = older
            self.assert_board(what="the older save after the refused one")
            self.assertEqual(self.stored_bytes(), older.quick_save_bytes())

    def test_a_store_that_never_opens_says_couldnt_save_and_couldnt_load_in_time(self):
        # The browser takes the request to open the store and never answers it.
        self.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {"source": "IDBFactory.prototype.open = function () { return {}; };"})
        self.qub.reload()
        start = time.monotonic()
        self.play_by_mouse([(2, 2)])  # the page still takes moves and draws them
        self.qub.key("alt+g", "s")
        self.qub.confirm_box("Couldn't Save", timeout=20)
        self.qub.key("alt+g", "l")
        self.qub.confirm_box("Couldn't Load", timeout=20)
        self.assertLess(time.monotonic() - start, 15)
        self.assert_board(what="the game as it was before Save and Load")

    def test_a_game_saved_by_the_earlier_page_still_loads(self):
        # The earlier page kept its files in a file system in IndexedDB: a database named
        # after its folder, one record a file.
        earlier = self.played([(0, 1), (2, 3)])
        self.driver.execute_async_script(
            """const [bytes, done] = arguments;
            const open = indexedDB.open('/qub', 21);
            open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA')
                .createIndex('timestamp', 'timestamp', {unique: false});
            open.onsuccess = () => {
              const transaction = open.result.transaction('FILE_DATA', 'readwrite');
              transaction.objectStore('FILE_DATA').put(
                  {timestamp: new Date(), mode: 33188, contents: new Uint8Array(bytes)},
                  '/qub/QuickSave.sav');
              transaction.oncomplete = () => {
                open.result.close();
                done();
              };
            };""", list(earlier.quick_save_bytes()))
        self.qub.reload()
        self.qub.key("alt+g", "l")
        self.qub.confirm_box("Loaded")
        self.game = earlier
        self.assert_board(what="the game the earlier page saved")
        self.play_by_mouse([(3, 0)])
        self.save_by_keyboard()  # from now on the store's own file
        self.qub.reload()
        self.qub.key("alt+g", "l")
        self.qub.confirm_box("Loaded")
        self.assert_board(what="the game saved over it")
        self.assertEqual(self.stored_bytes(), self.game.quick_save_bytes())

    def test_an_opened_file_far_too_large_is_not_read(self):
        self.play_by_mouse([(2, 1)])
        self.save_by_keyboard()
        self.qub.js("""window.qubFileReads = 0;
            for (const name of ['arrayBuffer', 'text', 'stream', 'slice']) {
              const real = Blob.prototype[name];
              Blob.prototype[name] = function (...args) {
                window.qubFileReads++;
                return real.apply(this, args);
              };
            }""")
        large = os.path.join(self.scratch, "large", "QuickSave.sav")
        os.makedirs(os.path.dirname(large))
        with open(large, "wb") as f:
            f.truncate(100 * 1000 * 1000)
        self.qub.open_file(large)
        self.qub.confirm_box("Couldn't Load")
        self.assertEqual(self.qub.js("return window.qubFileReads"), 0)
        self.assert_board(what="the game as it was before the large file")
        self.assertEqual(self.stored_bytes(), self.game.quick_save_bytes())


if __name__ == "__main__":
    unittest.main()
