#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/board.h"

// The maps of the lattice onto itself that send every line to a line and keep the level axis
// upright: x and y may trade places, and each axis takes a map of its four values (a reversal,
// the swap of the two middle values, the inside-out swap 0<->1, 2<->3, and their products).
// Of the 192 line-keeping maps, the 64 that keep z the level axis can turn a position into
// another one; the rest would tip the poles over.
struct LatticeMap {
  bool swapXY = false;
  std::array<std::array<int, 4>, 3> values{};  // the new x, y and z of each old value
};

// Every such map but the identity, found by testing the lines.
const std::vector<LatticeMap>& LevelKeepingSymmetries();

// The board with every ball moved by map, or nothing when some ball would float (a map that
// moves levels keeps only the boards whose pole heights it keeps, such as all even heights
// for the inside-out swap).
std::optional<Board> MapBoard(const LatticeMap& map, const Board& board);
