#!/usr/bin/env python3
"""Draws the program's icons and writes them as PNG and .ico files.

Icons 107 (class icon, 32 x 32 and 16 x 16), 108 (small icon, 16 x 16) and 130 (the
About box's second icon, 32 x 32), all in the 16 colours of the standard VGA palette, plus
PNGs of icon 107 for desktop menus (48 x 48, 256 x 256) and for the page as an installed
app (192 x 192, 512 x 512, and a 512 x 512 maskable one: opaque, the board within the
middle circle a phone may cut it to). Standard library only, so the images can be made
again anywhere: python3 make_icons.py [output folder].
"""
import math
import os
import struct
import sys
import zlib

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
           (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),]
BLACK, GREY, SILVER, WHITE = (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)
RED, MAROON, BLUE, NAVY, YELLOW = (255, 0, 0), (128, 0, 0), (0, 0, 255), (0, 0, 128), (255, 255, 0)
SAMPLES = 4  # per pixel and axis
EDGE_MARGIN = 1 / 32


class Shape:
    def __init__(self, covers, colour):
        self.covers = covers
        self.colour = colour


def segment(ax, ay, bx, by, width, colour):
    def covers(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2

    return Shape(covers, colour)


def disc(cx, cy, r, colour):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) <= r, colour)


def ball(cx, cy, r, fill, shade, outline=BLACK, rim=0.03):
    # An outlined ball with a darker lower half and a white glint. A ball that would reach
    # past the icon's edge moves in until its outline is whole, with a 32-px icon's pixel to
    # spare so that it stays whole at 16 px too.
    def inside(c):
        return c if r + rim <= c <= 1 - r - rim else min(max(c, reach), 1 - reach)

    reach = r + rim + EDGE_MARGIN
    cx, cy = inside(cx), inside(cy)
    return [
        disc(cx, cy, r + rim, outline),
        disc(cx, cy, r, shade),
        disc(cx - r * 0.15, cy - r * 0.15, r * 0.8, fill),
        disc(cx - r * 0.4, cy - r * 0.4, r * 0.22, WHITE)
    ]


def board_icon():
    # The ground grid in perspective, its front-left to back-right diagonal of poles with a
    # winning row of four rising red balls, and a blue ball on the front pole.
    def ground(u, v):  # u, v in 0..1 across the grid
        return 0.5 + (u - v) * 0.40, 0.60 + (u + v) * 0.16

    shapes = []
    for i in range(4):
        t = i / 3
        shapes.append(segment(*ground(t, 0), *ground(t, 1), 0.035, NAVY))
        shapes.append(segment(*ground(0, t), *ground(1, t), 0.035, NAVY))
    row = [ground(i / 3, 1 - i / 3) for i in range(4)]
    for i, (x, y) in enumerate(row):
        shapes.append(segment(x, y, x, y - 0.16 - 0.17 * i, 0.035, GREY))
    for i, (x, y) in enumerate(row):
        shapes += ball(x, y - 0.11 - 0.17 * i, 0.1, RED, MAROON)
    fx, fy = ground(1, 1)
    shapes.append(segment(fx, fy, fx, fy - 0.12, 0.035, GREY))
    shapes += ball(fx, fy - 0.1, 0.1, BLUE, NAVY)
    return shapes


def about_icon():
    # The scene's pyramid standing on the top grid, a ball of each player beside it.
    shapes = [
        segment(0.08, 0.78, 0.92, 0.78, 0.05, NAVY),
        segment(0.08, 0.78, 0.5, 0.12, 0.05, BLACK),
        segment(0.92, 0.78, 0.5, 0.12, 0.05, BLACK),
        segment(0.5, 0.12, 0.5, 0.78, 0.04, GREY)
    ]
    shapes += ball(0.25, 0.80, 0.14, RED, MAROON)
    shapes += ball(0.75, 0.80, 0.14, BLUE, NAVY)
    shapes.append(disc(0.5, 0.12, 0.07, YELLOW))
    return shapes


def maskable(shapes, background=SILVER, scale=0.56):
    """The icon on an opaque background, shrunk about its centre into the safe zone of a
    maskable icon (the circle of 40 % of the size about the centre holds the whole square of
    side 0.56)."""
    def scaled(shape):
        return Shape(lambda x, y: shape.covers((x - 0.5) / scale + 0.5, (y - 0.5) / scale + 0.5),
                     shape.colour)

    return [Shape(lambda x, y: True, background)] + [scaled(shape) for shape in shapes]


def nearest(colour):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], colour)))


def render(shapes, size, samples=SAMPLES):
    """Palette indices, or None where the icon is transparent, row by row from the top."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = None
                    for shape in shapes:
                        if shape.covers(x, y):
                            colour = shape.colour
                    if colour is not None:
                        hits.append(colour)
            if len(hits) * 2 < samples * samples:
                row.append(None)
            else:
                mean = tuple(sum(c[i] for c in hits) / len(hits) for i in range(3))
                row.append(nearest(mean))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(
        b"\0"
        + b"".join(bytes((0, 0, 0, 0)) if p is None else bytes(PALETTE[p] + (255,)) for p in row)
        for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """A .ico file with 4-bit images (colour bitmap plus transparency mask)."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
        palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
        xor_stride = ((size * 4 + 31) // 32) * 4
        and_stride = ((size + 31) // 32) * 4
        xor, mask = b"", b""
        for row in reversed(rows):
            nibbles = [0 if p is None else p for p in row]
            line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
            xor += line.ljust(xor_stride, b"\0")
            bits = 0
            line = bytearray()
            for i, p in enumerate(row):
                bits = (bits << 1) | (1 if p is None else 0)
                if i % 8 == 7:
                    line.append(bits)
                    bits = 0
            mask += bytes(line).ljust(and_stride, b"\0")
        blob = header + palette + xor + mask
        entries.append(struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    board32, board16 = render(board_icon(), 32), render(board_icon(), 16)
    about32 = render(about_icon(), 32)
    files = {
        "qub-107-32.png": png(board32), "qub-107-16.png": png(board16),
        "qub-108-16.png": png(board16), "qub-130-32.png": png(about32),
        "qub-48.png": png(render(board_icon(), 48)), "qub-256.png": png(render(board_icon(), 256)),
        # The largest with fewer samples: at 512 px a pixel is small enough.
        "qub-192.png": png(render(board_icon(),
                                  192)), "qub-512.png": png(render(board_icon(), 512, 2)),
        "qub-maskable-512.png": png(render(maskable(board_icon()), 512,
                                           2)), "qub.ico": ico([board32, board16]),
        "qub-small.ico": ico([board16]), "qub-about.ico": ico([about32]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
