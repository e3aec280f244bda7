"""The QUB window under the window managers people use (openbox, xfwm4), in Xvfb: the
boxes' captions whole beside the frame's controls at every scale (read by OCR), no
maximise offered on a fixed-size box or dialog, and a minimise of a box or dialog leaving
both it and the game window in sight.

Run: tests/e2e/run.sh [BUILD_DIR] test_window_managers
"""
import os
import subprocess
import tempfile
import time
import unittest

from qub_test_case import ARTIFACTS, BINARY, unavailable
from user_steps import REQUIRED, skip_unless_available
from window_manager import WindowManager, missing
from xsession import XSession, wait_until

SCALES = ("1", "1.5", "2")


class RunningQub:
    """qub at a scale factor on the session, with its main window found."""
    def __init__(self, session, scale, log):
        self.session = session
        self.workdir = tempfile.mkdtemp(prefix="qub-wm-cwd-")
        env = dict(session.env, QT_SCALE_FACTOR=scale)
        self.process = subprocess.Popen([os.path.abspath(BINARY)], cwd=self.workdir, env=env,
                                        stdout=log, stderr=subprocess.STDOUT)
        self.main = wait_until(lambda: self.named("QUB"), 15, 0.1, "the QUB window")[0]
        time.sleep(0.5)

    def windows(self):
        out = self.session.xdotool("search", "--onlyvisible", "--pid", self.process.pid,
                                   check=False)
        return [int(w) for w in out.split()]

    def named(self, title):
        return [w for w in self.windows() if self.session.window_name(w) == title]

    def keys(self, *keys):
        self.session.xdotool("windowactivate", "--sync", self.main, check=False)
        self.session.xdotool("windowfocus", "--sync", self.main, check=False)
        for key in keys:
            self.session.xdotool("key", key)
            time.sleep(0.3)

    def open_box(self, title, *keys):
        self.keys(*keys)
        return wait_until(lambda: [w for w in self.named(title) if w != self.main], 10, 0.1,
                          f"a box titled {title!r}")[0]

    def close_box(self, box, key):
        self.session.xdotool("windowfocus", "--sync", box, check=False)
        self.session.xdotool("key", key)
        wait_until(lambda: box not in self.windows(), 10, 0.1, "the box to close")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


class ManagedSession:
    """An X server of SCREEN's size under MANAGER for the test case, and the game started in
    it; logs and screenshots named with PREFIX."""
    MANAGER = None
    SCREEN = (1600, 1200)
    PREFIX = "wm"

    @classmethod
    def setUpClass(cls):
        skip_unless_available(unavailable() or missing(cls.MANAGER))
        cls.log = open(os.path.join(ARTIFACTS, f"{cls.PREFIX}-{cls.MANAGER}.log"), "w")
        cls.session = XSession(*cls.SCREEN)
        try:
            cls.manager = WindowManager(cls.session, cls.MANAGER, cls.log)
        except (RuntimeError, TimeoutError) as problem:
            cls.session.close()
            cls.log.close()
            # xfwm4 does not start everywhere (it needs its settings daemon's bus).
            if cls.MANAGER == "openbox" and REQUIRED:
                raise
            raise unittest.SkipTest(f"{cls.MANAGER} did not start: {problem}")

    @classmethod
    def tearDownClass(cls):
        cls.manager.stop()
        cls.session.close()
        cls.log.close()

    def start(self, scale="1"):
        qub = RunningQub(self.session, scale, self.log)
        self.addCleanup(qub.stop)
        return qub

    def artifact(self, name):
        return os.path.join(ARTIFACTS, f"{self.PREFIX}-{self.MANAGER}-{name}")


class WindowManagerCases(ManagedSession):
    def test_message_box_caption_is_whole_at_every_scale(self):
        for scale in SCALES:
            with self.subTest(scale=scale):
                qub = self.start(scale)
                box = qub.open_box("QUB", "alt+g", "s")  # Save Game: "Saved"
                time.sleep(0.5)
                caption = self.manager.caption_text(box, self.artifact(f"saved-{scale}.png"))
                self.session.save_screenshot(self.artifact(f"saved-{scale}-screen.png"))
                self.assertIn("QUB",
                              caption.upper().split(),
                              f"the caption of \"Saved\" at scale {scale} reads {caption!r}")
                qub.close_box(box, "Return")
                qub.stop()

    def test_fixed_size_boxes_and_dialogs_offer_no_maximise(self):
        qub = self.start()
        for title, keys, close in (("QUB", ("alt+g", "s"), "Return"), ("QUB Controls:",
                                                                       ("alt+h", "h"), "Escape"),
                                   ("About", ("alt+slash",), "Escape")):
            box = qub.open_box(title, *keys)
            time.sleep(0.5)
            self.session.save_screenshot(self.artifact(f"{title.strip(':')}.png"))
            actions = self.manager.allowed_actions(box)
            for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
                self.assertNotIn(action, actions, f"{title}: {sorted(actions)}")
            qub.close_box(box, close)

    def test_minimising_a_box_or_dialog_leaves_it_and_the_game_in_sight(self):
        qub = self.start()
        for title, keys, close in (("QUB Controls:", ("alt+h", "h"), "Escape"),
                                   ("QUB", ("alt+g", "s"), "Return")):
            box = qub.open_box(title, *keys)
            time.sleep(0.3)
            self.manager.minimise(box)
            time.sleep(1)
            self.assertTrue(self.manager.in_sight(box), f"{title} went out of sight")
            self.assertTrue(self.manager.in_sight(qub.main),
                            f"the game window went out of sight with {title}")
            qub.close_box(box, close)


class OpenboxTest(WindowManagerCases, unittest.TestCase):
    MANAGER = "openbox"


class Xfwm4Test(WindowManagerCases, unittest.TestCase):
    MANAGER = "xfwm4"


if __name__ == "__main__":
    unittest.main(verbosity=2)
