#pragma once

#include <cstdint>

#include "ai/packed_board.h"
#include "ai/search_memo.h"

// The forcing-plan search on packed boards. A plan for the mover is a chain of threats,
// each answered by the other side's block on the lowest pole where the mover could complete
// a line, that ends where the mover can complete one anyway.
//
// Preconditions of every search: no pole has a gap, and neither side owns a complete line.
// Then every trial ball is taken back exactly, so a node's position after a failed child is
// the one it had before, and the literal step-by-step search reduces to the recursion here.
struct PlanPosition {
  packed::Mask mover = 0;  // balls of the side whose plan is sought
  packed::Mask other = 0;
};

struct PlanSearchStats {
  std::int64_t nodes = 0;     // positions expanded (threats looked for)
  std::int64_t memoHits = 0;  // expansions answered by the memo
};

class PlanSearch {
 public:
  explicit PlanSearch(SearchMemo& memo) : memo_(memo) {}

  // Plan mode: the mover's first threat of the first plan in depth-first order with poles
  // tried in increasing order, or -1. A win at once at the root gives -1, as the root has
  // tried no threat then. rootBudget is the root's depth budget.
  int FirstPlanMove(const PlanPosition& root, int moverSide, int rootBudget);

  // Flag mode: whether the mover can complete a line at once or has a plan.
  bool CanWinOrHasPlan(const PlanPosition& root, int moverSide, int rootBudget);

  // While a failing search runs, finds out for which of cells (free landing cells of its
  // root) a ball of the mover there provably changes nothing below the root: then the search
  // from the root with that ball fails too. Cells spoiled by some position of the search
  // are dropped; the answer holds only for a search that ended without a plan.
  void WatchBalls(packed::Mask cells) {
    watched_ = cells;
    spoiled_ = 0;
  }
  packed::Mask BallsThatChangeNothing() const { return watched_ & ~spoiled_; }

  const PlanSearchStats& stats() const { return stats_; }

 private:
  struct Node {
    packed::Mask mover;
    packed::Mask other;
    packed::Mask moverWins;  // cells completing a line of the mover (possibly taken)
    packed::Mask otherWins;  // of the other side, without the block below
    packed::Mask block;      // the other side's ball put last, 0 at the root
    packed::Mask ball;       // the mover's ball put last, 0 at the root
    // The cells of every line without a ball of the other side that holds two or more of the
    // mover's, and some lines that have lost that since: only a ball there, or under one of
    // the mover's winning cells, can make a threat. The lines through ball are added only
    // when the position is searched, as the block's winning cells are: most positions made
    // are answered by the memo or win at once.
    packed::Mask pairLines;
    int budget;
  };

  static Node RootNode(const PlanPosition& root, int rootBudget);
  // Whether a plan starts here; the memo is asked and told only below the win-now test.
  bool Succeeds(const Node& node);
  // The landing cells whose ball leaves the other side no win at once.
  static packed::Mask ThreatCandidates(packed::Mask otherWins, packed::Mask landing);
  // The moves (threat candidates) on which a ball can make a threat: on pairLines or under a
  // winning cell.
  static packed::Mask ThreatCells(packed::Mask moves, const Node& node);
  // The child reached by the mover's threat on a candidate pole, or false if that pole's
  // ball makes no win for the mover.
  static bool ThreatChild(const Node& node, packed::Mask landing, int pole, Node& child);
  // Drops the watched cells for which node with the mover's ball there might search
  // differently from node itself.
  void Watch(const Node& node, packed::Mask otherWins, packed::Mask landing);
  static bool BallMayChangeSearch(const Node& node, packed::Mask otherWins, packed::Mask landing,
                                  packed::Mask ball);

  SearchMemo& memo_;
  int context_ = 0;  // the mover: which memo entries belong to this search
  packed::Mask watched_ = 0;
  packed::Mask spoiled_ = 0;
  PlanSearchStats stats_;
};
