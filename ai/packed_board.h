#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

#include "game/board.h"

// The lattice as bit masks, one 64-bit word per side, bit index = flat cell index
// 16 x + 4 y + z. Each pole is one nibble; its bit 0 is level 0:
//
//   bit   63 ... 48 | 47 ... 32 | 31 ... 16 | 15 ... 0
//   x         3     |     2     |     1     |     0
//   y     3  2  1  0| 3  2  1  0| 3  2  1  0| 3  2  1  0     (a nibble each, z = 3..0 inside)
//
// Pole numbers run p = x + 4 y, so pole order is y-major while bit order is x-major:
// PoleShift translates.
namespace packed {

using Mask = std::uint64_t;

inline constexpr Mask kAll = ~Mask{0};
inline constexpr Mask kLevel0 = 0x1111'1111'1111'1111ull;  // bottom cell of every pole
inline constexpr Mask kLevel3 = kLevel0 << 3;              // top cell of every pole
inline constexpr Mask kPoleNibble = 0xFull;
// The four poles of one y (x = 0 to 3), all levels, at y = 0.
inline constexpr Mask kRowY0 = 0x000F'000F'000F'000Full;

static_assert(kCellCount == 64 && kPoleCount * kLevels == kCellCount, "one bit per cell");
static_assert(std::popcount(kLevel0) == kPoleCount && (kLevel0 & kLevel3) == 0);
static_assert(std::popcount(kRowY0) == 16 && (kRowY0 & (kRowY0 << 4)) == 0);

constexpr int PoleShift(int pole) {
  return 16 * (pole & 3) + 4 * (pole >> 2);
}
constexpr Mask PoleMask(int pole) {
  return kPoleNibble << PoleShift(pole);
}
constexpr Mask CellBit(int x, int y, int z) {
  return Mask{1} << CellIndex(x, y, z);
}

static_assert(PoleShift(1) == CellIndex(1, 0, 0) && PoleShift(4) == CellIndex(0, 1, 0));
static_assert(PoleMask(15) == (kPoleNibble << 60));

// The lowest free cell of every pole, on a board whose poles have no gaps.
constexpr Mask LandingCells(Mask occupied) {
  return (((occupied << 1) & ~kLevel0) | kLevel0) & ~occupied;
}

// The cell above a cell, or nothing for a top cell.
constexpr Mask CellAbove(Mask cell) {
  return (cell << 1) & ~kLevel0;
}

// The cells right under cells; a bottom cell has none.
constexpr Mask CellsBelow(Mask cells) {
  return (cells & ~kLevel0) >> 1;
}

// The balls of player one and of player two on a board whose cells are 0, 1 or 2.
inline std::array<Mask, 2> SideMasks(const Board& board) {
  std::array<Mask, 2> side{};
  for (int i = 0; i < kCellCount; ++i) {
    assert(board[i] >= 0 && board[i] <= 2);
    if (board[i] != 0) side[board[i] - 1] |= Mask{1} << i;
  }
  return side;
}

// The lowest pole number (y first, then x) that has a cell in cells, or -1.
constexpr int LowestPole(Mask cells) {
  for (int y = 0; y < 4; ++y) {
    const Mask row = cells & (kRowY0 << (4 * y));
    if (row != 0) return (std::countr_zero(row) >> 4) + 4 * y;
  }
  return -1;
}

static_assert(LowestPole(CellBit(3, 0, 2) | CellBit(0, 1, 0)) == 3);
static_assert(LowestPole(0) == -1);

// Poles whose nibble is not 0, 1, 3, 7 or 15: a filled cell above an empty one.
constexpr bool HasGap(Mask occupied) {
  for (int p = 0; p < kPoleCount; ++p) {
    const Mask n = (occupied >> PoleShift(p)) & kPoleNibble;
    if ((n & (n + 1)) != 0) return true;
  }
  return false;
}

// The number of cells in a mask of a few cells, such as a line's. The baseline x86-64 and
// i686 targets have no population-count instruction, and std::popcount is a library call there.
constexpr int FewCellCount(Mask cells) {
  int count = 0;
  for (; cells != 0; cells &= cells - 1) ++count;
  return count;
}

// Whether a mask holds two cells or more.
constexpr bool TwoOrMoreCells(Mask cells) {
  return (cells & (cells - 1)) != 0;
}

// The 76 lines of four cells, in no particular order (the masks answer only "is some line
// complete", never which one).
inline constexpr int kLineCount = 76;
inline constexpr int kMaxLinesPerCell = 7;

constexpr std::array<Mask, kLineCount> MakeLines() {
  std::array<Mask, kLineCount> lines{};
  int n = 0;
  // Directions with a positive first non-zero step, so each line is met once, from t = 0.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dz = -1; dz <= 1; ++dz) {
        const bool positive = dx > 0 || (dx == 0 && (dy > 0 || (dy == 0 && dz > 0)));
        if (!positive) continue;
        for (int x = 0; x < 4; ++x) {
          for (int y = 0; y < 4; ++y) {
            for (int z = 0; z < 4; ++z) {
              auto inside = [](int v) { return v >= 0 && v < 4; };
              if (!inside(x + 3 * dx) || !inside(y + 3 * dy) || !inside(z + 3 * dz)) continue;
              Mask line = 0;
              for (int t = 0; t < 4; ++t) line |= CellBit(x + t * dx, y + t * dy, z + t * dz);
              lines[n++] = line;
            }
          }
        }
      }
    }
  }
  return lines;
}

inline constexpr std::array<Mask, kLineCount> kLines = MakeLines();

struct CellLines {
  std::array<Mask, kMaxLinesPerCell> lines{};
  int count = 0;
};

constexpr std::array<CellLines, kCellCount> MakeCellLines() {
  std::array<CellLines, kCellCount> table{};
  for (Mask line : kLines) {
    for (int cell = 0; cell < kCellCount; ++cell) {
      if ((line >> cell) & 1) {
        CellLines& c = table[cell];
        c.lines[c.count++] = line;
      }
    }
  }
  return table;
}

inline constexpr std::array<CellLines, kCellCount> kCellLines = MakeCellLines();

constexpr bool LinesAreSound() {
  for (Mask line : kLines) {
    if (std::popcount(line) != 4) return false;
  }
  int total = 0;
  for (const CellLines& c : kCellLines) total += c.count;
  return total == 4 * kLineCount && kCellLines[CellIndex(0, 0, 0)].count == 7 &&
         kCellLines[CellIndex(1, 1, 1)].count == 7 && kCellLines[CellIndex(1, 0, 0)].count == 4;
}
static_assert(LinesAreSound());

// True when side owns all four cells of some line.
constexpr bool HasLine(Mask side) {
  for (Mask line : kLines) {
    if ((line & side) == line) return true;
  }
  return false;
}

// The cells that would complete a line of side: for every line with three cells of side,
// its fourth cell (which may be taken by the other side; callers mask with free cells).
constexpr Mask WinningCells(Mask side) {
  Mask cells = 0;
  for (Mask line : kLines) {
    const Mask missing = line & ~side;
    if (missing != 0 && (missing & (missing - 1)) == 0) cells |= missing;
  }
  return cells;
}

// The winning cells that a new ball of side at cell adds: only lines through cell change.
constexpr Mask WinningCellsAddedBy(Mask side, int cell) {
  const Mask withCell = side | (Mask{1} << cell);
  Mask cells = 0;
  const CellLines& through = kCellLines[cell];
  for (int i = 0; i < through.count; ++i) {
    const Mask missing = through.lines[i] & ~withCell;
    if (missing != 0 && (missing & (missing - 1)) == 0) cells |= missing;
  }
  return cells;
}

}  // namespace packed
