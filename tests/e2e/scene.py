"""Where things appear in the centred view, computed from the program's geometry.

After Center View the view matrix is a quarter turn about the view X axis; a world point is
scaled by 25 pixels a unit and put in perspective with the viewer 400 scaled units away, about
the centre of the client area (half its width and height, integer division).
"""
import math
import struct

PIXEL_SCALE = 25.0
VIEWER_DISTANCE = 400.0
DEFAULT_BALL_RADIUS = 15

RED, BLUE, YELLOW = (255, 0, 0), (0, 0, 255), (255, 255, 0)
PLAYER_COLOURS = {1: RED, 2: BLUE}


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


QUARTER_TURN = f32(math.pi / 2)
COS_QUARTER, SIN_QUARTER = f32(math.cos(QUARTER_TURN)), f32(math.sin(QUARTER_TURN))


def world_of_cell(x, y, z):
    return 2 * x - 3, 2 * y - 3, 2 * z - 3


def view_of_world(wx, wy, wz):
    # Row vector times RotationX: y' = y cos - z sin, z' = y sin + z cos.
    return wx, wy * COS_QUARTER - wz * SIN_QUARTER, wy * SIN_QUARTER + wz * COS_QUARTER


class CentredView:
    def __init__(self, client_width, client_height, ball_radius=DEFAULT_BALL_RADIUS, zoom=1.0,
                 turn=0.0):
        self.center_x = client_width // 2
        self.center_y = client_height // 2
        self.ball_radius = ball_radius
        self.zoom = zoom  # accumulated Up/Down steps: view space, depth included, scales
        self.turn = turn  # radians about the window's vertical axis, from horizontal drags

    def project(self, world):
        """Client pixel (float x, float y) and scaled depth of a world point."""
        vx, vy, vz = view_of_world(*world)
        if self.turn:
            c, s = math.cos(self.turn), math.sin(self.turn)
            vx, vz = vx * c + vz * s, -vx * s + vz * c
        vx, vy, vz = (PIXEL_SCALE * self.zoom * c for c in (vx, vy, vz))
        s = VIEWER_DISTANCE / (VIEWER_DISTANCE + vz)
        return self.center_x + s * vx, self.center_y + s * vy, vz

    def with_changes(self, ball_radius=None, zoom=None, turn=None):
        view = CentredView(2 * self.center_x, 2 * self.center_y,
                           self.ball_radius if ball_radius is None else ball_radius,
                           self.zoom if zoom is None else zoom, self.turn if turn is None else turn)
        view.center_x, view.center_y = self.center_x, self.center_y
        return view

    def pixel(self, world):
        x, y, _ = self.project(world)
        return int(x), int(y)

    def pole_point(self, board, x, y):
        """What a click should hit to choose pole (x, y): its highest ball above level 0, or
        its point on the ground grid."""
        level = next((z for z in (3, 2, 1) if board.cell(x, y, z)), 0)
        return self.pixel(world_of_cell(x, y, level))

    def ball_circle(self, cell):
        x, y, depth = self.project(world_of_cell(*cell))
        return x, y, VIEWER_DISTANCE / (VIEWER_DISTANCE + depth) * self.ball_radius, depth

    def segments(self):
        """The twenty lines of the wire frame, as pairs of client pixels."""
        ends = []
        for j in (-3, -1, 1, 3):
            ends += [((j, -3, 3), (j, 3, 3)), ((-3, j, 3), (3, j, 3)), ((j, -3, -3), (j, 3, -3)),
                     ((-3, j, -3), (3, j, -3))]
        ends += [((0, 0, 5), corner) for corner in ((-3, -3, 3), (-3, 3, 3), (3, -3, 3), (3, 3, 3))]
        return [(self.pixel(a), self.pixel(b)) for a, b in ends]

    def grid_corners(self):
        """The sixteen crossings of the ground grid and of the top grid."""
        points = []
        for wz in (-3, 3):
            for wx in (-3, -1, 1, 3):
                for wy in (-3, -1, 1, 3):
                    points.append(self.pixel((wx, wy, wz)))
        return points

    def expected_colour(self, balls, point, margin=2.5):
        """The colour a pixel must have if balls (cell -> player) are drawn far to near:
        the fill of the nearest ball whose disc holds it, None where an outline or an
        equal-depth tie makes it uncertain, and 'background' where no ball reaches."""
        px, py = point
        hits = []
        for cell, player in balls.items():
            x, y, r, depth = self.ball_circle(cell)
            d = math.hypot(px - x, py - y)
            if d <= r + margin:
                hits.append((depth, d, r, player))
        if not hits:
            return "background"
        nearest = min(h[0] for h in hits)
        front = [h for h in hits if h[0] == nearest]
        if len(front) > 1:
            return None
        _, d, r, player = front[0]
        return PLAYER_COLOURS[player] if d < r - margin else None
