"""The running game as a user sees it: its window, its client area, its message boxes."""
import subprocess
import time

from scene import CentredView, PLAYER_COLOURS
from xsession import end_process, wait_until

WINDOW_TIMEOUT = 15
FRAME_TIMEOUT = 5


def near(colour, expected, tolerance=40):
    return colour is not None and all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


class QubWindow:
    def __init__(self, session, binary, workdir, log):
        self.session = session
        self.process = subprocess.Popen([binary], cwd=workdir, env=session.env, stdout=log,
                                        stderr=subprocess.STDOUT)
        self.window = wait_until(self._find_main_window, WINDOW_TIMEOUT, 0.1, "the QUB window")
        self.geometry = wait_until(self._settled_geometry, WINDOW_TIMEOUT, 0.1,
                                   "the window to settle")
        self.client_top = wait_until(self._find_client_top, WINDOW_TIMEOUT, 0.2,
                                     "the board to be drawn")
        self.view = self._centred_view()

    # -- finding windows ------------------------------------------------------------------
    def own_windows(self):
        out = self.session.xdotool("search", "--onlyvisible", "--pid", self.process.pid,
                                   check=False)
        return [int(w) for w in out.split()]

    def _find_main_window(self):
        if self.process.poll() is not None:
            raise RuntimeError(f"qub exited with code {self.process.returncode}")
        for window in self.own_windows():
            x, y, w, h = self.session.window_geometry(window)
            if w >= 200 and h >= 200:
                return window
        return None

    def _settled_geometry(self):
        first = self.session.window_geometry(self.window)
        time.sleep(0.3)
        return first if self.session.window_geometry(self.window) == first else None

    def boxes(self, title="QUB"):
        """Visible top-level windows of the game with this title, other than the main one."""
        return [
            w for w in self.own_windows()
            if w != self.window and self.session.window_name(w) == title
        ]

    def wait_for_box(self, title="QUB", timeout=WINDOW_TIMEOUT):
        return wait_until(lambda: self.boxes(title), timeout, 0.1, f"a box titled {title!r}")[0]

    def close_box(self, box, key="Return"):
        self.session.xdotool("windowfocus", "--sync", box, check=False)
        time.sleep(0.1)
        self.session.xdotool("key", key)
        wait_until(lambda: box not in self.own_windows(), WINDOW_TIMEOUT, 0.1, "the box to close")

    def confirm_box(self, title="QUB", timeout=WINDOW_TIMEOUT):
        """Waits for a box, presses Enter on it; returns the screen seen while it was up."""
        box = self.wait_for_box(title, timeout)
        seen = self.session.screenshot()
        self.close_box(box)
        return seen

    def title(self):
        return self.session.window_name(self.window)

    # -- the client area ------------------------------------------------------------------
    def _centred_view(self):
        _, _, width, height = self.geometry
        return CentredView(width, height - self.client_top)

    def _find_client_top(self):
        """The client area lies below the menu bar: the board's background runs up the
        window's right edge to the client's top row, and the red grid of the first frame
        must then fall where the centred view puts it."""
        shot = self.session.screenshot()
        x0, y0, width, height = self.geometry
        column = x0 + width - 2
        background = shot.pixel(column, y0 + height - 2)
        top = height - 2
        while top > 0 and shot.pixel(column, y0 + top - 1) == background:
            top -= 1
        view = CentredView(width, height - top)
        hits = sum(1 for (px, py) in view.grid_corners()
                   if self._has_colour(shot, x0 + px, y0 + top + py, PLAYER_COLOURS[1]))
        return top if hits == len(view.grid_corners()) else None

    @staticmethod
    def _has_colour(shot, x, y, colour, reach=1):
        return any(
            near(shot.pixel(x + dx, y + dy), colour) for dx in range(-reach, reach + 1)
            for dy in range(-reach, reach + 1))

    def to_root(self, point):
        x0, y0, _, _ = self.geometry
        return x0 + point[0], y0 + self.client_top + point[1]

    def client_pixel(self, shot, point):
        return shot.pixel(*self.to_root(point))

    def client_has_colour(self, shot, point, colour, reach=1):
        return self._has_colour(shot, *self.to_root(point), colour, reach)

    def client_region(self, shot):
        x0, y0, width, height = self.geometry
        return shot.region(x0, y0 + self.client_top, x0 + width, y0 + height)

    def menu_bar_region(self, shot):
        """The pixels between the window's top and the client area: the menu bar."""
        x0, y0, width, _ = self.geometry
        return shot.region(x0, y0, x0 + width, y0 + self.client_top)

    def background(self, shot):
        """The board's background: the client area's bottom-right pixel, where nothing is
        ever drawn in the centred view."""
        _, _, width, height = self.geometry
        return self.client_pixel(shot, (width - 2, height - self.client_top - 2))

    # -- input ----------------------------------------------------------------------------
    def focus(self):
        self.session.xdotool("windowfocus", "--sync", self.window, check=False)

    def key(self, *keys):
        self.focus()
        for key in keys:
            self.session.xdotool("key", key)
            time.sleep(0.05)

    def move_pointer(self, x, y):
        # Not "mousemove --sync": it waits for a motion that never comes when the pointer
        # already is at the place.
        self.session.xdotool("mousemove", x, y)
        wait_until(
            lambda: self.session.xdotool("getmouselocation", "--shell").startswith(
                f"X={x}\nY={y}\n"), 5, 0.02, f"the pointer at ({x}, {y})")

    def click(self, point, button=1):
        self.click_root(*self.to_root(point), button)

    def click_root(self, x, y, button=1):
        self.move_pointer(x, y)
        self.session.xdotool("click", button)

    def right_drag(self, start, end, steps=8):
        x, y = self.to_root(start)
        self.move_pointer(x, y)
        self.session.xdotool("mousedown", 3)
        ex, ey = self.to_root(end)
        for i in range(1, steps + 1):
            self.move_pointer(x + (ex - x) * i // steps, y + (ey - y) * i // steps)
            time.sleep(0.02)
        self.session.xdotool("mouseup", 3)

    def wait_for_screen(self, predicate, what, timeout=FRAME_TIMEOUT):
        """Screenshots until predicate(shot) holds; returns the shot."""
        return wait_until(
            lambda: (lambda s: s
                     if predicate(s) else None)(self.session.screenshot()), timeout, 0.1, what)

    def wait_for_exit(self, timeout=WINDOW_TIMEOUT):
        return self.process.wait(timeout)

    def stop(self):
        end_process(self.process)
