/*
 * Finds the maps that send the lattice's lines to lines, and applies one to a board.
 * FindSymmetries builds the candidates and KeepsLines filters them, while KeepsLines and MapBoard
 * both move cells through MapCell. The search runs once, on the first call of
 * LevelKeepingSymmetries.
 */
#include "lattice_symmetries.h"

#include <algorithm>

#include "ai/packed_board.h"

namespace {

// The swap comes before the value maps: with swapXY set and unchanged values, cell 16 at (1, 0, 0)
// goes to (0, 1, 0), cell 4.
int MapCell(const LatticeMap& map, int cell) {
  const int x = cell / 16;
  const int y = cell / 4 % 4;
  const int z = cell % 4;
  const int a = map.swapXY ? y : x;
  const int b = map.swapXY ? x : y;
  return CellIndex(map.values[0][a], map.values[1][b], map.values[2][z]);
}

bool KeepsLines(const LatticeMap& map) {
  for (packed::Mask line : packed::kLines) {
    packed::Mask image = 0;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if ((line >> cell) & 1) image |= packed::Mask{1} << MapCell(map, cell);
    }
    if (std::find(packed::kLines.begin(), packed::kLines.end(), image) == packed::kLines.end()) {
      return false;
    }
  }
  return true;
}

std::vector<LatticeMap> FindSymmetries() {
  std::vector<std::array<int, 4>> orders;
  // Must start sorted, so that next_permutation reaches all 24 orders and orders[0] is the
  // identity.
  std::array<int, 4> order{0, 1, 2, 3};
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));

  std::vector<LatticeMap> found;
  for (bool swap : {false, true}) {
    for (const auto& vx : orders) {
      for (const auto& vy : orders) {
        for (const auto& vz : orders) {
          const LatticeMap map{swap, {vx, vy, vz}};
          const bool identity = !swap && vx == orders[0] && vy == orders[0] && vz == orders[0];
          if (!identity && KeepsLines(map)) found.push_back(map);
        }
      }
    }
  }
  return found;
}

}  // namespace

const std::vector<LatticeMap>& LevelKeepingSymmetries() {
  static const std::vector<LatticeMap> symmetries = FindSymmetries();
  return symmetries;
}

std::optional<Board> MapBoard(const LatticeMap& map, const Board& board) {
  Board image{};
  for (int cell = 0; cell < kCellCount; ++cell) image[MapCell(map, cell)] = board[cell];
  // Reversing the levels lifts a lone ball from level 0 to 3, above an empty level 2, which is
  // refused.
  for (int pole = 0; pole < kPoleCount; ++pole) {
    for (int z = 1; z < kLevels; ++z) {
      if (image[CellIndex(pole % 4, pole / 4, z)] != 0 &&
          image[CellIndex(pole % 4, pole / 4, z - 1)] == 0) {
        return std::nullopt;
      }
    }
  }
  return image;
}
