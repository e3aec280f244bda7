"""The expected game: balls on poles, whose turn it is, wins, and the quick-save bytes."""
import itertools


def _lines():
    cells = list(itertools.product(range(4), repeat=3))
    found = set()
    for start in cells:
        for step in itertools.product((-1, 0, 1), repeat=3):
            if step == (0, 0, 0):
                continue
            line = tuple(tuple(start[i] + k * step[i] for i in range(3)) for k in range(4))
            if all(0 <= c <= 3 for cell in line for c in cell):
                found.add(frozenset(line))
    return [tuple(sorted(line)) for line in found]


LINES = _lines()
assert len(LINES) == 76


class Game:
    def __init__(self):
        self.cells = {}  # (x, y, z) -> player
        self.move_numbers = {}  # (x, y, z) -> move number
        self.history = []  # cells in the order played
        self.player = 1
        self.over = False

    def cell(self, x, y, z):
        return self.cells.get((x, y, z), 0)

    def winning_line(self, player):
        for line in LINES:
            if all(self.cells.get(c) == player for c in line):
                return line
        return None

    def play(self, x, y):
        """Drops a ball for the side to move; the turn passes unless the move wins."""
        z = next(z for z in range(4) if not self.cell(x, y, z))
        self.cells[(x, y, z)] = self.player
        self.history.append((x, y, z))
        self.move_numbers[(x, y, z)] = len(self.history)
        if self.winning_line(self.player):
            self.over = True
        else:
            self.player = 3 - self.player
        return (x, y, z)

    def undo(self):
        cell = self.history.pop()
        self.player = self.cells.pop(cell)
        del self.move_numbers[cell]
        self.over = False
        return cell

    def quick_save_bytes(self):
        data = bytearray([self.player])
        for x, y, z in itertools.product(range(4), repeat=3):
            value = self.cell(x, y, z)
            data.append(value)
            if value:
                data.append(self.move_numbers[(x, y, z)] & 0xFF)
        return bytes(data)
