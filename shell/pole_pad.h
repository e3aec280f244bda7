#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/game.h"
#include "view/pole_picking.h"
#include "view/view.h"

// The pole pad: the sixteen poles as the ground grid seen from above, a control for each
// that a finger or a key can press. It is laid out as the board is turned: the pad's right
// is the ground axis that runs most nearly to the right of the window, its top the other
// axis's end that lies farthest back (or highest on the screen when the board is seen from
// above), so a cell sits where its pole stands.

struct PadPole {
  int x = 0;
  int y = 0;
  std::string name;                  // as the cell shows it, "B3"
  std::string text;                  // its name and balls, "B3: Red, Blue"
  std::array<int, kLevels> balls{};  // the players bottom to top, 0 above the last ball
  std::optional<ClientPoint> point;  // where the pole shows on the board, to mark it
};

// The poles in the pad's reading order: the top row first, each row left to right.
std::array<PadPole, kPoleCount> PolePad(const Game& game, const View& view);
