#pragma once

#include <optional>

#include "ai/computer_rule.h"
#include "ai/plan_search.h"
#include "ai/random_source.h"
#include "ai/search_memo.h"
#include "game/board.h"
#include "shell/window_services.h"

struct ComputerMove {
  int x;
  int y;
};

// The computer player: a fixed chain of rules (win now, block, own forcing plan, the other
// side's forcing plan, a tested random pole, a random pole) decides the pole for the side to
// move. Every decision starts afresh from the board; only the random source carries over.
class ComputerPlayer {
 public:
  // The pole for player (1 or 2) on board, its rule's status text given to
  // services.SetStatusText. std::nullopt when the board has no empty cell: then no title
  // change and no random number drawn. Board cells must be 0, 1 or 2.
  std::optional<ComputerMove> ChooseComputerMove(const Board& board, int player,
                                                 WindowServices& services);

  // The same decision without the title: pole number and rule.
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
