#pragma once

#include <optional>
#include <string>

#include "ai/computer_player.h"
#include "ai/engine_level.h"
#include "game/board.h"
#include "shell/thinker.h"

// A move a level chose: the pole, the title that says how it was chosen, and for Classic the
// rule behind it.
struct LevelMove {
  int x = 0;
  int y = 0;
  std::string status;
  std::optional<ComputerRule> rule;
};

// What a level answered: a move, none (a full board, or a search level on a won one), or
// that its thinker answers later (Thinker, with the ticket given).
struct LevelAnswer {
  enum class Kind { kMove, kNone, kLater };
  Kind kind = Kind::kNone;
  LevelMove move;
};

// The computer at each of its levels. Classic is the program's rule-based player, the one
// key A plays, drawing from its random source; Strong and Expert are the search engine, which
// answers the same for the same position every time, through the thinker.
class ComputerLevels {
 public:
  ComputerLevels(ComputerPlayer& classic, Thinker& thinker)
      : classic_(classic), thinker_(thinker) {}

  // The move level plays for player (1 or 2) on board.
  LevelAnswer Choose(EngineLevel level, const Board& board, int player, int ticket);

  // What Choose would answer now, leaving the random source as it was: a hint changes
  // nothing that follows.
  LevelAnswer Foresee(EngineLevel level, const Board& board, int player, int ticket);

  // A search level's pole as its move (-1: none).
  static LevelAnswer SearchAnswer(EngineLevel level, int pole);

 private:
  ComputerPlayer& classic_;
  Thinker& thinker_;
};
