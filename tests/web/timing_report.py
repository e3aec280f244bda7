"""The page's figures, measured in headless Chromium and reported, not asserted: the page's
size, the time from the start of the page's load to its first frame (copied onto the window,
and painted by the browser two animation frames later), and the time of one frame (from the
frame's start, before the program computes it, to its copy onto the window) during a
right-button drag on a desktop (and on a 4K one) and during a one-finger drag on a phone
(390 x 844 at scale 3, touch), with a game of ten balls on the board; and a search level's
decision in the page's worker against the same decision natively (decision_timing.py).

Run by tests/web/run.sh after the tests; QUB_PAGE names the page.
"""
import os
import pathlib
import statistics
import shutil
import tempfile

import decision_timing
import devices
from browser import missing_tools, start_browser
from game_model import Game
from web_page import QubPage
from xsession import wait_until

PAGE = os.path.abspath(os.environ.get("QUB_PAGE", "build-web/qub.html"))
COLD_LOADS = 3  # each in a fresh browser profile: nothing of the page cached
WARM_LOADS = 6  # again in the same browser
DRAG_STEPS = 60
POLES = [(0, 0), (1, 1), (2, 2), (3, 3), (0, 3), (3, 0), (1, 2), (2, 1), (0, 0), (1, 1)]


def summary(values):
    values = sorted(values)
    p95 = values[min(len(values) - 1, int(0.95 * len(values)))]
    return (f"median {statistics.median(values):.2f} ms, 95th percentile {p95:.2f} ms, "
            f"max {values[-1]:.2f} ms over {len(values)}")


def drag_frames(page, drag, tap=None):
    """The frames' times of a drag across the board, after ten balls played."""
    game = Game()
    for x, y in POLES:
        point = page.view.pole_point(game, x, y)
        (tap or page.click)(point)
        game.play(x, y)
    page.wait_for_screen(lambda s: True, "a frame")
    wait_until(lambda: page.js("return Module.qubPage.events.queue.length === 0"), 5, 0.05,
               "the balls to be played")
    page.js("Module.qubPage.surface.frameTimes.length = 0")
    _, _, width, height = page.geometry
    drag((width // 4, height // 2), (3 * width // 4, height // 2 + 40), DRAG_STEPS)
    return page.timings()["frameTimesMs"]


def main():
    if missing_tools() or not os.path.exists(PAGE):
        print("timing report: skipped (no page or no browser)")
        return
    scratch = tempfile.mkdtemp(prefix="qub-web-timing-")
    url = pathlib.Path(PAGE).as_uri()

    def first_frame(page):
        wait_until(lambda: page.timings()["firstShownMs"], 5, 0.02, "the first paint")
        return page.timings()["firstFrameMs"], page.timings()["firstShownMs"]

    try:
        cold = []
        for load in range(COLD_LOADS):
            driver = start_browser(os.path.join(scratch, f"cold-{load}"), scratch)
            try:
                cold.append(first_frame(QubPage(driver, url)))
            finally:
                driver.quit()
        driver = start_browser(os.path.join(scratch, "profile"), scratch)
        try:
            page = QubPage(driver, url)
            warm = []
            for _ in range(WARM_LOADS):
                page.load()
                warm.append(first_frame(page))

            desk_frames, frame = drag_frames(page, page.right_drag), page.frame_size()
            page.load()
            decisions = decision_timing.measure(page)
        finally:
            driver.quit()
        # A 4K screen: the board drawn at a display scale of about six.
        driver = start_browser(os.path.join(scratch, "4k"), scratch, 3840, 2160)
        try:
            page = QubPage(driver, url)
            large_frames, large_scale = drag_frames(page, page.right_drag), page.display
        finally:
            driver.quit()
        driver = start_browser(os.path.join(scratch, "phone"), scratch)
        try:
            devices.emulate(driver, devices.PHONE)
            page = QubPage(driver, url, devices.PHONE.scale)

            def finger_drag(start, end, steps):
                devices.drag(driver, page.pointer_at(start), page.pointer_at(end), steps)

            phone_frames = drag_frames(page, finger_drag,
                                       lambda point: devices.tap(driver, page.pointer_at(point)))
        finally:
            driver.quit()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    print("== timing report of the web page")
    print(f"page size: {os.path.getsize(PAGE)} bytes ({os.path.getsize(PAGE) / 2**20:.2f} MiB)")
    for name, loads in (("fresh browser", cold), ("page loaded before", warm)):
        print(f"page load to first frame copied, {name}: {summary([c for c, _ in loads])}")
        print(f"page load to first frame painted, {name}: {summary([p for _, p in loads])}")
    print(f"frame during a right-button drag, window {frame[0]} x {frame[1]}: "
          f"{summary(desk_frames)}")
    print(f"frame during a right-button drag, window 3840 x 2160 (display scale "
          f"{large_scale:.2f}): {summary(large_frames)}")
    print(f"frame during a one-finger drag, {devices.PHONE.name} at scale "
          f"{devices.PHONE.scale}: {summary(phone_frames)}")
    if decisions is None:
        print("search decisions: skipped (no qub-engine at QUB_ENGINE)")
        return
    for level in decision_timing.LEVELS:
        rows = [r for r in decisions if r[0] == level]
        print(f"{level} decision natively (qub-engine): {summary([r[1] for r in rows])}")
        print(f"{level} decision in the page's worker: {summary([r[2] for r in rows])}")
        print(f"{level} decision in the page, question to answer: {summary([r[3] for r in rows])}")
        ratios = sorted(r[3] / r[1] for r in rows if r[1] > 0)
        print(f"{level} page / native per position: median {ratios[len(ratios) // 2]:.2f}, "
              f"max {ratios[-1]:.2f}; same pole {sum(r[4] for r in rows)} of {len(rows)}")


if __name__ == "__main__":
    main()
