#include "ai/plan_search.h"

#include <bit>
#include <cassert>

using packed::Mask;

namespace {

int FreeCells(Mask occupied) {
  return kCellCount - std::popcount(occupied);
}

// A search's memo entries are valid only for the same mover and the same difference
// between budget and free cells.
int ContextOf(int moverSide, int budgetOffset) {
  return moverSide * 128 + (budgetOffset & 127);
}

}  // namespace

PlanSearch::Node PlanSearch::RootNode(const PlanPosition& root, int rootBudget) {
  assert((root.mover & root.other) == 0);
  assert(!packed::HasGap(root.mover | root.other));
  assert(!packed::HasLine(root.mover) && !packed::HasLine(root.other));
  return Node{root.mover, root.other, packed::WinningCells(root.mover),
              packed::WinningCells(root.other), rootBudget};
}

bool PlanSearch::ThreatChild(const Node& node, int pole, Node& child) {
  const Mask landing = packed::LandingCells(node.mover | node.other);
  const Mask cell = landing & packed::PoleMask(pole);
  if (cell == 0) return false;
  const Mask afterThreat = (landing ^ cell) | packed::CellAbove(cell);
  // The other side must not be able to complete a line at once.
  if ((node.otherWins & afterThreat) != 0) return false;
  const Mask moverWins =
      node.moverWins | packed::WinningCellsAddedBy(node.mover, std::countr_zero(cell));
  const Mask threats = moverWins & afterThreat;
  if (threats == 0) return false;
  // The block goes on the lowest pole where the mover threatens to complete a line.
  const Mask block = afterThreat & packed::PoleMask(packed::LowestPole(threats));
  child.mover = node.mover | cell;
  child.other = node.other | block;
  child.moverWins = moverWins;
  child.otherWins =
      node.otherWins | packed::WinningCellsAddedBy(node.other, std::countr_zero(block));
  child.budget = node.budget - 2;
  return true;
}

bool PlanSearch::Succeeds(const Node& node) {
  const Mask landing = packed::LandingCells(node.mover | node.other);
  if ((node.moverWins & landing) != 0) return true;
  if (node.budget <= 1) return false;
  if (auto known = memo_.Find(context_, node.mover, node.other)) {
    ++stats_.memoHits;
    return *known;
  }
  ++stats_.nodes;
  bool success = false;
  Node child;
  for (int pole = 0; pole < kPoleCount && !success; ++pole) {
    if (ThreatChild(node, pole, child)) success = Succeeds(child);
  }
  memo_.Store(context_, node.mover, node.other, success);
  return success;
}

int PlanSearch::FirstPlanMove(const PlanPosition& root, int moverSide, int rootBudget) {
  const Node node = RootNode(root, rootBudget);
  context_ = ContextOf(moverSide, rootBudget - FreeCells(root.mover | root.other));
  const Mask landing = packed::LandingCells(node.mover | node.other);
  if ((node.moverWins & landing) != 0 || node.budget <= 1) return -1;
  ++stats_.nodes;
  Node child;
  for (int pole = 0; pole < kPoleCount; ++pole) {
    if (ThreatChild(node, pole, child) && Succeeds(child)) return pole;
  }
  return -1;
}

bool PlanSearch::CanWinOrHasPlan(const PlanPosition& root, int moverSide, int rootBudget) {
  context_ = ContextOf(moverSide, rootBudget - FreeCells(root.mover | root.other));
  return Succeeds(RootNode(root, rootBudget));
}
