#pragma once

#include <optional>
#include <string>

#include "ai/computer_player.h"
#include "ai/engine_level.h"
#include "game/board.h"

// A move a level chose: the pole, the title that says how it was chosen, and for Classic the
// rule behind it.
struct LevelMove {
  int x = 0;
  int y = 0;
  std::string status;
  std::optional<ComputerRule> rule;
};

// The computer at each of its levels. Classic is the program's rule-based player, the one
// key A plays, drawing from its random source; Strong and Expert are the search engine, which
// answers the same for the same position every time.
class ComputerLevels {
 public:
  explicit ComputerLevels(ComputerPlayer& classic) : classic_(classic) {}

  // The move level plays for player (1 or 2) on board; none on a full board, and none from
  // the search levels once a line stands.
  std::optional<LevelMove> Choose(EngineLevel level, const Board& board, int player);

  // What Choose would answer now, leaving the random source as it was: a hint changes
  // nothing that follows.
  std::optional<LevelMove> Foresee(EngineLevel level, const Board& board, int player);

 private:
  ComputerPlayer& classic_;
};
