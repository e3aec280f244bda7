"""Checks of what the board shows against the expected game, on one screenshot."""
import itertools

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
        centre = view.pixel(world_of_cell(*cell))
        expected = view.expected_colour(game.cells, centre)
        seen = window.client_pixel(shot, centre)
        if expected not in (None, "background") and not near(seen, expected):
            problems.append(f"ball {cell} of player {player}: {seen} at {centre}, want {expected}")
    for x, y, z in itertools.product(range(4), range(4), (1, 2)):
        if (x, y, z) in game.cells:
            continue
        point = view.pixel(world_of_cell(x, y, z))
        if view.expected_colour(game.cells, point) == "background":
            seen = window.client_pixel(shot, point)
            if not near(seen, background, 8):
                problems.append(f"empty cell {(x, y, z)}: {seen} at {point}, want background")
    grid = PLAYER_COLOURS[side_to_move or game.player]
    for corner in view.grid_corners():
        if view.expected_colour(game.cells, corner) == "background":
            if not window.client_has_colour(shot, corner, grid):
                problems.append(f"grid crossing {corner} is not {grid}")
    return problems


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
        on_ring = [p for p in yellow if abs(((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5 - r) <= 2.5]
        if len(on_ring) < 2 * 3.14 * r:  # a ring of width 2 has about 4 pi r pixels
            problems.append(f"ball {cell}: only {len(on_ring)} yellow pixels on its outline")
    stray = [p for p in yellow
             if all(abs(((p[0] - cx) ** 2 + (p[1] - cy) ** 2) ** 0.5 - r) > 2.5
                    for cx, cy, r, _ in circles)]
    if stray:
        problems.append(f"{len(stray)} yellow pixels off the winning balls, e.g. {stray[:3]}")
    return problems
