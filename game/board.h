#pragma once

#include <array>
#include <cstdint>

// The 4 x 4 x 4 lattice: pole x, pole y (0 to 3) and level z (0 = bottom).
//
//   flat index = 16 x + 4 y + z          x outermost, z innermost
//
// Cell values: 0 empty, 1 player one, 2 player two. Balls fall, so on every pole the
// occupied cells are the lowest ones.
inline constexpr int kPoleCount = 16;
inline constexpr int kLevels = 4;
inline constexpr int kCellCount = 64;

using Board = std::array<std::int32_t, kCellCount>;

constexpr int CellIndex(int x, int y, int z) {
  return 16 * x + 4 * y + z;
}

// Weights summed along a line: four cells reach 4 only when player one owns them all and
// 20 only when player two does, so 4 x weight is a player's win target.
inline constexpr std::array<std::int32_t, 3> CellWeights{0, 1, 5};

constexpr std::int32_t WinTarget(int player) {
  return 4 * CellWeights[player];
}
