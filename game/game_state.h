#pragma once

#include <cstdint>

struct GameState {
  std::int32_t currentPlayer = 1;  // the side to move, 1 or 2
  std::int32_t moveCount = 0;      // balls since the last new game, less those taken back
  bool gameOver = false;
};
