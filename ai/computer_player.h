#pragma once

#include <optional>

#include "ai/computer_rule.h"
#include "ai/plan_search.h"
#include "ai/random_source.h"
#include "ai/search_memo.h"
#include "game/board.h"

// The chosen pole as its x and y, and the rule that chose it (its status text is the title
// the program shows).
struct ComputerMove {
  int x;
  int y;
  ComputerRule rule;
};

// The computer player: a fixed chain of rules (win now, block, own forcing plan, the other
// side's forcing plan, a tested random pole, a random pole) decides the pole for the side to
// move. Every decision starts afresh from the board; only the random source carries over.
class ComputerPlayer {
 public:
  // The pole for player (1 or 2) on board and the rule that chose it. std::nullopt when the
  // board has no empty cell: then no random number drawn. Board cells must be 0, 1 or 2.
  std::optional<ComputerMove> ChooseComputerMove(const Board& board, int player);

  // The same decision as a pole number and rule.
  std::optional<ComputerDecision> Decide(const Board& board, int player);

  // The program's one random source, shared with the debug fill key.
  RandomSource& random() { return random_; }

  // What the plan searches of the last decisions did, for the benchmark.
  const PlanSearchStats& searchStats() const { return stats_; }

 private:
  RandomSource random_;
  SearchMemo memo_;
  PlanSearchStats stats_;
};
