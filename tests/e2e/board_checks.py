"""Checks of what the board shows against the expected game, on one screenshot."""
import itertools
import math

from qub_window import near
from scene import PLAYER_COLOURS, YELLOW, world_of_cell


def board_mismatches(window, shot, game, view=None, side_to_move=None):
    """Every way the screen differs from game: ball fills at their centres, empty cells of
    levels 1 and 2 (no line crosses them) showing the background, and the crossings of
    both grids in the colour of the side to move."""
    view = view or window.view
    background = window.background(shot)
    problems = []
    for cell, player in game.cells.items():
        # The centre of a ground-level ball is a grid crossing, so look around it too.
        cx, cy, r, _ = view.ball_circle(cell)
        for dx, dy in ((0, 0), (-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)):
            point = int(cx + dx * r), int(cy + dy * r)
            expected = view.expected_colour(game.cells, point)
            seen = window.client_pixel(shot, point)
            if expected not in (None, "background") and not near(seen, expected):
                problems.append(f"ball {cell} of player {player}: {seen} at {point}, "
                                f"want {expected}")
    for x, y, z in itertools.product(range(4), range(4), (1, 2)):
        if (x, y, z) in game.cells:
            continue
        point = view.pixel(world_of_cell(x, y, z))
        if view.expected_colour(game.cells, point) == "background":
            seen = window.client_pixel(shot, point)
            if not near(seen, background, 8):
                problems.append(f"empty cell {(x, y, z)}: {seen} at {point}, want background")
    strays = stray_ball_pixels(window, shot, game, view)
    if strays:
        problems.append(f"{len(strays)} pixels of ball colour off the expected balls and "
                        f"lines, e.g. {strays[:3]}")
    grid = PLAYER_COLOURS[side_to_move or game.player]
    for corner in view.grid_corners():
        if view.expected_colour(game.cells, corner) == "background":
            if not window.client_has_colour(shot, corner, grid):
                problems.append(f"grid crossing {corner} is not {grid}")
    return problems


def _distance_to_segment(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def stray_ball_pixels(window, shot, game, view):
    """Red or blue pixels that neither an expected ball nor a line of the frame explains: a
    ball where none should be."""
    _, _, width, height = window.geometry
    circles = [view.ball_circle(cell) for cell in game.cells]
    segments = view.segments()
    strays = []
    for y in range(height - window.client_top):
        for x in range(width):
            seen = window.client_pixel(shot, (x, y))
            if not (near(seen, PLAYER_COLOURS[1]) or near(seen, PLAYER_COLOURS[2])):
                continue
            if any(math.hypot(x - cx, y - cy) <= r + 2 for cx, cy, r, _ in circles):
                continue
            if any(_distance_to_segment((x, y), a, b) <= 1.5 for a, b in segments):
                continue
            strays.append((x, y))
    return strays


def yellow_pixels(window, shot):
    _, _, width, height = window.geometry
    found = []
    for y in range(height - window.client_top):
        for x in range(width):
            if near(window.client_pixel(shot, (x, y)), YELLOW, 30):
                found.append((x, y))
    return found


def outline_mismatches(window, shot, cells, view=None):
    """The yellow outline must ring each of cells, and there must be no yellow elsewhere."""
    view = view or window.view
    circles = [view.ball_circle(cell) for cell in cells]
    yellow = yellow_pixels(window, shot)
    problems = []
    for cell, (cx, cy, r, _) in zip(cells, circles):
        on_ring = [
            p for p in yellow if abs(((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5 - r) <= 2.5
        ]
        if len(on_ring) < 2 * 3.14 * r:  # a ring of width 2 has about 4 pi r pixels
            problems.append(f"ball {cell}: only {len(on_ring)} yellow pixels on its outline")
    stray = [
        p for p in yellow if all(
            abs(((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5 - r) > 2.5 for cx, cy, r, _ in circles)
    ]
    if stray:
        problems.append(f"{len(stray)} yellow pixels off the winning balls, e.g. {stray[:3]}")
    return problems
