#include "ai/plan_search.h"

#include <array>
#include <bit>
#include <cassert>

using packed::Mask;

namespace {

// Only the assertion below uses it: a release build (NDEBUG) must not warn.
[[maybe_unused]] int FreeCells(Mask occupied) {
  return kCellCount - std::popcount(occupied);
}

// A search's outcome below a position depends on the mover and the position alone, not on
// the budget: every search of a decision starts with a budget of at least the free cells
// (the decision's count; a trial ball of the tested-random rule takes one more), both fall by
// two per level, and a budget of 1 or less then leaves at most one free cell, where no
// threat exists (its ball and the winning cell it opens need two). So one memo entry serves
// the plan searches and all sixteen flag searches of the decision alike.
int ContextOf(int moverSide, int rootBudget, Mask occupied) {
  assert(rootBudget >= FreeCells(occupied));
  (void)rootBudget;
  (void)occupied;
  return moverSide;
}

// A line without a ball of the other side that holds two or more of the mover's: only a
// ball on it, or under a winning cell, can make a threat.
bool IsPairLine(Mask line, Mask mover, Mask other) {
  return (line & other) == 0 && packed::TwoOrMoreCells(line & mover);
}

// The cells of the pair lines through ball, the mover's ball put last.
Mask PairLinesThrough(Mask ball, Mask mover, Mask other) {
  Mask lines = 0;
  const packed::CellLines& through = packed::kCellLines[std::countr_zero(ball)];
  for (int i = 0; i < through.count; ++i) {
    if (IsPairLine(through.lines[i], mover, other)) lines |= through.lines[i];
  }
  return lines;
}

}  // namespace

PlanSearch::Node PlanSearch::RootNode(const PlanPosition& root, int rootBudget) {
  assert((root.mover & root.other) == 0);
  assert(!packed::HasGap(root.mover | root.other));
  assert(!packed::HasLine(root.mover) && !packed::HasLine(root.other));
  Mask pairLines = 0;
  for (Mask line : packed::kLines) {
    if (IsPairLine(line, root.mover, root.other)) pairLines |= line;
  }
  return Node{.mover = root.mover,
              .other = root.other,
              .moverWins = packed::WinningCells(root.mover),
              .otherWins = packed::WinningCells(root.other),
              .block = 0,
              .ball = 0,
              .pairLines = pairLines,
              .budget = rootBudget};
}

Mask PlanSearch::ThreatCandidates(Mask otherWins, Mask landing) {
  // The other side must be left no winning cell among the free cells after the ball: with
  // two of them now no ball covers both, with one the ball must go there, and a ball right
  // under one of its winning cells opens that cell.
  const Mask otherNow = otherWins & landing;
  const Mask cells = otherNow == 0 ? landing : (otherNow & (otherNow - 1)) == 0 ? otherNow : 0;
  return cells & ~packed::CellsBelow(otherWins);
}

Mask PlanSearch::ThreatCells(Mask moves, const Node& node) {
  return moves & (node.pairLines | packed::CellsBelow(node.moverWins));
}

bool PlanSearch::ThreatChild(const Node& node, Mask landing, int pole, Node& child) {
  const Mask cell = landing & packed::PoleMask(pole);
  const Mask afterThreat = (landing ^ cell) | packed::CellAbove(cell);
  assert(cell != 0 && (node.otherWins & afterThreat) == 0);
  // The winning cells that the ball adds: only lines through it.
  const Mask mover = node.mover | cell;
  Mask moverWins = node.moverWins;
  const packed::CellLines& through = packed::kCellLines[std::countr_zero(cell)];
  for (int i = 0; i < through.count; ++i) {
    const Mask missing = through.lines[i] & ~mover;
    if (missing != 0 && (missing & (missing - 1)) == 0) moverWins |= missing;
  }
  const Mask threats = moverWins & afterThreat;
  if (threats == 0) return false;
  // The block goes on the lowest pole where the mover threatens to complete a line.
  const Mask block = afterThreat & packed::PoleMask(packed::LowestPole(threats));
  child.mover = mover;
  child.other = node.other | block;
  child.moverWins = moverWins;
  child.otherWins = node.otherWins;  // the block's winning cells are added once needed
  child.block = block;
  child.ball = cell;
  child.pairLines = node.pairLines;  // the ball's lines are added once needed
  child.budget = node.budget - 2;
  return true;
}

// Why a watched ball x that passes every test at every position P of a failing search
// changes nothing: the search's positions with x are then exactly the positions P + x.
// The other side's winning cells do not depend on the mover's balls, and x is none of
// them, so P + x allows a move only where P does. No line through x gains a winning cell
// that is or becomes free to play next (it would need two of the mover's balls with x, or
// one and a move on the line), and the cell above x neither wins nor makes a threat, so a
// move makes the same threats and the same block in P + x as in P, and P + x wins at once
// only where P does. By induction from the root, the search with x finds no plan either.
bool PlanSearch::BallMayChangeSearch(const Node& node, Mask otherWins, Mask landing, Mask ball) {
  if ((otherWins & ball) != 0) return true;
  const Mask free = ~(node.mover | node.other);
  const Mask above = packed::CellAbove(ball);
  const Mask landingWithBall = (landing & ~ball) | above;
  const Mask moves = ThreatCandidates(otherWins, landingWithBall);
  // Whether a move on cell can be followed by a winning cell win free to play.
  const auto opens = [&](Mask cell, Mask win) {
    return (cell & moves) != 0 && ((win & landingWithBall) != 0 || win == packed::CellAbove(cell));
  };
  const packed::CellLines& throughBall = packed::kCellLines[std::countr_zero(ball)];
  for (int i = 0; i < throughBall.count; ++i) {
    const Mask line = throughBall.lines[i];
    if ((line & node.other) != 0) continue;
    const Mask rest = line & free & ~ball;
    switch (packed::FewCellCount(line & node.mover)) {
      case 0:
        break;
      case 1: {
        const Mask u = rest & -rest;
        if (opens(u, rest ^ u) || opens(rest ^ u, u)) return true;
        break;
      }
      case 2:  // rest is a winning cell with the ball: is it or the cell under it playable?
        if ((rest & landingWithBall) != 0 || (packed::CellsBelow(rest) & moves) != 0) {
          return true;
        }
        break;
      default:
        return true;
    }
  }
  if (above == 0) return false;
  if ((node.moverWins & above) != 0) return true;
  if ((above & moves) != 0 && (node.moverWins & packed::CellAbove(above)) != 0) return true;
  const packed::CellLines& throughAbove = packed::kCellLines[std::countr_zero(above)];
  for (int i = 0; i < throughAbove.count; ++i) {
    const Mask line = throughAbove.lines[i];
    if ((line & node.other) != 0) continue;
    const int own = packed::FewCellCount(line & (node.mover | ball));
    if (own >= 3) return true;
    if (own == 2) {
      const Mask last = line & free & ~ball & ~above;
      if (opens(above, last) || opens(last, above)) return true;
    }
  }
  return false;
}

void PlanSearch::Watch(const Node& node, Mask otherWins, Mask landing) {
  for (Mask cells = watched_ & ~spoiled_ & ~(node.mover | node.other); cells != 0;
       cells &= cells - 1) {
    const Mask ball = cells & -cells;
    if (BallMayChangeSearch(node, otherWins, landing, ball)) spoiled_ |= ball;
  }
}

bool PlanSearch::Succeeds(const Node& node) {
  const Mask landing = packed::LandingCells(node.mover | node.other);
  if ((node.moverWins & landing) != 0) return true;
  if (auto known = memo_.Find(context_, node.mover, node.other)) {
    ++stats_.memoHits;
    return *known;
  }
  const Mask otherWins =
      node.block == 0 ? node.otherWins
                      : node.otherWins | packed::WinningCellsAddedBy(node.other & ~node.block,
                                                                     std::countr_zero(node.block));
  // Every position of a search is watched, a known one when it was first searched.
  if ((watched_ & ~spoiled_) != 0) Watch(node, otherWins, landing);
  const Mask moves = node.budget <= 1 ? 0 : ThreatCandidates(otherWins, landing);
  if (moves == 0) return false;  // no threat to try: no memo entry needed
  Node parent = node;
  parent.otherWins = otherWins;
  if (node.ball != 0) parent.pairLines |= PairLinesThrough(node.ball, node.mover, node.other);
  const Mask candidates = ThreatCells(moves, parent);
  if (candidates == 0) return false;
  ++stats_.nodes;
  // The outcome is whether any child succeeds, in whatever order they are tried; so every
  // child is made first, a child that wins at once ends the search, and the memo slots of
  // the others are fetched from memory while the first of them is searched.
  std::array<Node, kPoleCount> children;
  int count = 0;
  bool success = false;
  for (int pole = 0; pole < kPoleCount; ++pole) {
    Node& child = children[count];
    if ((candidates & packed::PoleMask(pole)) == 0 || !ThreatChild(parent, landing, pole, child)) {
      continue;
    }
    if ((child.moverWins & packed::LandingCells(child.mover | child.other)) != 0) {
      success = true;
      break;
    }
    memo_.Prefetch(context_, child.mover, child.other);
    ++count;
  }
  for (int i = 0; i < count && !success; ++i) success = Succeeds(children[i]);
  memo_.Store(context_, node.mover, node.other, success);
  return success;
}

int PlanSearch::FirstPlanMove(const PlanPosition& root, int moverSide, int rootBudget) {
  const Node node = RootNode(root, rootBudget);
  context_ = ContextOf(moverSide, rootBudget, root.mover | root.other);
  const Mask landing = packed::LandingCells(node.mover | node.other);
  if ((watched_ & ~spoiled_) != 0) Watch(node, node.otherWins, landing);
  if ((node.moverWins & landing) != 0 || node.budget <= 1) return -1;
  ++stats_.nodes;
  const Mask candidates = ThreatCells(ThreatCandidates(node.otherWins, landing), node);
  Node child;
  for (int pole = 0; pole < kPoleCount; ++pole) {
    if ((candidates & packed::PoleMask(pole)) != 0 && ThreatChild(node, landing, pole, child) &&
        Succeeds(child)) {
      return pole;
    }
  }
  return -1;
}

bool PlanSearch::CanWinOrHasPlan(const PlanPosition& root, int moverSide, int rootBudget) {
  context_ = ContextOf(moverSide, rootBudget, root.mover | root.other);
  return Succeeds(RootNode(root, rootBudget));
}
