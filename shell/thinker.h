#pragma once

#include <optional>

#include "ai/engine_level.h"
#include "game/board.h"

// Where the search levels think. A desktop window thinks at once, within the event that asked;
// the page thinks in a worker, so that the page goes on turning the board meanwhile, and hands
// the answer back as an event of its own (msg::kComputerThought).
class Thinker {
 public:
  virtual ~Thinker() = default;

  // The pole (x + 4 y) that the search level plays for player on board, or -1 when there is
  // none (a full or won board). std::nullopt means the answer comes later, as the message
  // msg::kComputerThought carrying that pole in wParam (0xFFFF for none) and ticket in lParam.
  virtual std::optional<int> Think(const Board& board, int player, EngineLevel level,
                                   int ticket) = 0;
};

// Thinks at once, in the caller's thread.
class ThinkerNow final : public Thinker {
 public:
  std::optional<int> Think(const Board& board, int player, EngineLevel level, int ticket) override;
};
