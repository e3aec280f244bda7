#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "game/game.h"

// Positions written as the poles played, one hex digit per move: pole p = x + 4 y, so "0"
// is (0, 0), "5" is (1, 1) and "f" is (3, 3). Players alternate from player one.
namespace testing_support {

// Drops the balls of moves on a fresh board without win tests; the side to move is the one
// after the last ball. Returns false if a digit is not hex or a pole overflows.
bool PlacePoles(Game& game, std::string_view moves);

// A game with just the given balls: each entry (x, y, z, player). Cells and balls only,
// numbered in the order given.
struct PlacedBall {
  int x, y, z, player;
};
void PlaceBalls(Game& game, std::span<const PlacedBall> balls);
inline void PlaceBalls(Game& game, std::initializer_list<PlacedBall> balls) {
  PlaceBalls(game, std::span<const PlacedBall>(balls.begin(), balls.size()));
}

}  // namespace testing_support
