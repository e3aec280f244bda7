#include "ai/engine_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "ai/board_symmetry.h"
#include "ai/position_score.h"
#include "ai/symmetric_table.h"

using packed::Mask;

namespace {

constexpr int kInfinity = 30000;
// Past the horizon only threats and their forced answers are played, this many plies deep.
constexpr int kThreatPlies = 4;

constexpr int PoleOfCell(int cell) {
  return (cell >> 4) + 4 * ((cell >> 2) & 3);
}

// The free cells where side completes a line.
Mask OpenWins(Mask side, Mask free) {
  return packed::WinningCells(side) & free;
}

// Whether the mover's ball on cell leaves it a win to play next: a line it completes to three
// with a playable fourth cell, or its own winning cell right above the ball.
bool MakesThreat(Mask mover, Mask myWins, Mask free, Mask landing, Mask cell) {
  const int index = std::countr_zero(cell);
  const Mask wins = (packed::WinningCellsAddedBy(mover, index) | myWins) & free & ~cell;
  const Mask nextLanding = (landing & ~cell) | packed::CellAbove(cell);
  return (wins & nextLanding) != 0;
}

class Searcher {
 public:
  explicit Searcher(const SearchLimits& limits) : limits_(limits), table_(limits.tableBits) {}

  SearchResult Run(Mask mover, Mask other);

 private:
  struct Move {
    Mask cell;
    int order;
  };

  int Search(Mask mover, Mask other, int depth, int alpha, int beta, int ply);
  // The moves in the order to try them: the table's move, threats, then by history and by
  // the number of lines through the cell.
  int OrderMoves(Mask moves, Mask mover, Mask myWins, Mask free, Mask landing, int tableMove,
                 std::array<Move, kPoleCount>& out) const;
  bool OutOfNodes() {
    if (++nodes_ > limits_.nodes) aborted_ = true;
    return aborted_;
  }

  SearchLimits limits_;
  SymmetricTable table_;
  std::array<int, kCellCount> history_{};
  std::int64_t nodes_ = 0;
  bool aborted_ = false;
};

int Searcher::OrderMoves(Mask moves, Mask mover, Mask myWins, Mask free, Mask landing,
                         int tableMove, std::array<Move, kPoleCount>& out) const {
  int count = 0;
  for (Mask rest = moves; rest != 0; rest &= rest - 1) {
    const Mask cell = rest & -rest;
    const int index = std::countr_zero(cell);
    int order = history_[index] + 16 * packed::kCellLines[index].count;
    if (MakesThreat(mover, myWins, free, landing, cell)) order += 1 << 24;
    if (PoleOfCell(index) == tableMove) order += 1 << 28;
    out[count++] = Move{cell, order};
  }
  // Equal orders keep the cells' order, so the search repeats exactly.
  std::stable_sort(out.begin(), out.begin() + count,
                   [](const Move& a, const Move& b) { return a.order > b.order; });
  return count;
}

int Searcher::Search(Mask mover, Mask other, int depth, int alpha, int beta, int ply) {
  if (OutOfNodes()) return 0;
  const Mask occupied = mover | other;
  const Mask free = ~occupied;
  const Mask landing = packed::LandingCells(occupied);
  if (landing == 0) return 0;  // a full board: a draw
  const Mask myWins = OpenWins(mover, free);
  if ((myWins & landing) != 0) return kSearchWin - ply;
  const Mask oppWins = OpenWins(other, free);
  const Mask oppNow = oppWins & landing;
  const int lostNext = -(kSearchWin - ply - 1);
  if (packed::TwoOrMoreCells(oppNow)) return lostNext;
  // A block where one is needed, and never a ball right under a winning cell of the other
  // side, which it would play next.
  Mask moves = (oppNow != 0 ? oppNow : landing) & ~packed::CellsBelow(oppWins);
  if (moves == 0) return lostNext;
  const bool forced = !packed::TwoOrMoreCells(moves);

  int best = -kInfinity;
  if (depth <= 0 && !forced) {
    const bool moverIsFirst = (packed::FewCellCount(occupied) & 1) == 0;
    best = ScorePosition(mover, other, myWins, oppWins, moverIsFirst);
    if (best >= beta || depth <= -kThreatPlies) return best;
    alpha = std::max(alpha, best);
    Mask threats = 0;
    for (Mask rest = moves; rest != 0; rest &= rest - 1) {
      const Mask cell = rest & -rest;
      if (MakesThreat(mover, myWins, free, landing, cell)) threats |= cell;
    }
    for (Mask rest = threats; rest != 0; rest &= rest - 1) {
      const Mask cell = rest & -rest;
      const int score = -Search(other, mover | cell, depth - 1, -beta, -alpha, ply + 1);
      if (aborted_) return 0;
      if (score > best) {
        best = score;
        if (score > alpha) alpha = score;
        if (alpha >= beta) break;
      }
    }
    return best;
  }
  if (forced) {  // one move: it costs no depth
    const int score = -Search(other, mover | moves, depth, -beta, -alpha, ply + 1);
    return aborted_ ? 0 : score;
  }

  const int alphaBefore = alpha;
  const SymmetricTable::Key key = SymmetricTable::KeyOf(mover, other);
  const SymmetricTable::Probe probe = table_.Find(key, ply);
  if (probe.found && probe.depth >= depth) {
    if (probe.bound == SymmetricTable::kExact) return probe.score;
    if (probe.bound == SymmetricTable::kLower && probe.score >= beta) return probe.score;
    if (probe.bound == SymmetricTable::kUpper && probe.score <= alpha) return probe.score;
  }
  std::array<Move, kPoleCount> ordered;
  const int count =
      OrderMoves(moves, mover, myWins, free, landing, probe.found ? probe.pole : -1, ordered);
  int bestPole = -1;
  for (int i = 0; i < count; ++i) {
    const Mask cell = ordered[i].cell;
    int score;
    if (i == 0) {
      score = -Search(other, mover | cell, depth - 1, -beta, -alpha, ply + 1);
    } else {
      score = -Search(other, mover | cell, depth - 1, -alpha - 1, -alpha, ply + 1);
      if (!aborted_ && score > alpha && score < beta) {
        score = -Search(other, mover | cell, depth - 1, -beta, -alpha, ply + 1);
      }
    }
    if (aborted_) return 0;
    if (score > best) {
      best = score;
      bestPole = PoleOfCell(std::countr_zero(cell));
      if (score > alpha) alpha = score;
      if (alpha >= beta) {
        history_[std::countr_zero(cell)] += depth * depth;
        break;
      }
    }
  }
  const SymmetricTable::Bound bound = best <= alphaBefore ? SymmetricTable::kUpper
                                      : best >= beta      ? SymmetricTable::kLower
                                                          : SymmetricTable::kExact;
  table_.Store(key, ply, best, depth, bound, bestPole);
  return best;
}

SearchResult Searcher::Run(Mask mover, Mask other) {
  assert((mover & other) == 0);
  assert(!packed::HasGap(mover | other));
  assert(!packed::HasLine(mover) && !packed::HasLine(other));
  const Mask occupied = mover | other;
  const Mask free = ~occupied;
  const Mask landing = packed::LandingCells(occupied);
  assert(landing != 0);
  SearchResult result;
  const auto decided = [&](Mask cells, int score) {
    result.pole = PoleOfCell(std::countr_zero(cells));
    result.score = score;
    result.nodes = nodes_;
    return result;
  };
  const Mask myWins = OpenWins(mover, free);
  if ((myWins & landing) != 0) return decided(myWins & landing, kSearchWin);
  const Mask oppWins = OpenWins(other, free);
  const Mask oppNow = oppWins & landing;
  if (packed::TwoOrMoreCells(oppNow)) return decided(oppNow, -(kSearchWin - 1));
  const Mask needed = oppNow != 0 ? oppNow : landing;
  const Mask moves = needed & ~packed::CellsBelow(oppWins);
  if (moves == 0) return decided(needed, -(kSearchWin - 1));
  if (!packed::TwoOrMoreCells(moves)) return decided(moves, 0);

  std::array<Move, kPoleCount> rootMoves;
  const int count = OrderMoves(moves, mover, myWins, free, landing, -1, rootMoves);
  result.pole = PoleOfCell(std::countr_zero(rootMoves[0].cell));
  for (int depth = 1; depth <= limits_.maxDepth; ++depth) {
    int alpha = -kInfinity;
    int bestScore = -kInfinity;
    int bestIndex = -1;
    std::array<int, kPoleCount> scores{};
    for (int i = 0; i < count; ++i) {
      const Mask cell = rootMoves[i].cell;
      int score;
      if (i == 0) {
        score = -Search(other, mover | cell, depth - 1, -kInfinity, kInfinity, 1);
      } else {
        score = -Search(other, mover | cell, depth - 1, -alpha - 1, -alpha, 1);
        if (!aborted_ && score > alpha) {
          score = -Search(other, mover | cell, depth - 1, -kInfinity, -alpha, 1);
        }
      }
      if (aborted_) break;
      scores[i] = score;
      if (score > bestScore) {
        bestScore = score;
        bestIndex = i;
        alpha = std::max(alpha, score);
      }
    }
    // An unfinished iteration still counts when its first move, the best so far, was searched
    // in full: a move that then beat it is better at the new depth too.
    if (bestIndex >= 0) {
      result.pole = PoleOfCell(std::countr_zero(rootMoves[bestIndex].cell));
      result.score = bestScore;
      if (!aborted_) result.depth = depth;
    }
    if (aborted_) break;
    // The next iteration tries the best first, the rest by this one's scores.
    for (int i = 0; i < count; ++i) rootMoves[i].order = scores[i];
    rootMoves[bestIndex].order = kInfinity;
    std::stable_sort(rootMoves.begin(), rootMoves.begin() + count,
                     [](const Move& a, const Move& b) { return a.order > b.order; });
    // A win or loss found this deep: a deeper search can only find a shorter win or a longer
    // defence, and none once it has looked as far as the end that was found.
    if (IsDecisiveScore(bestScore) && depth >= kSearchWin - std::abs(bestScore) + 1) break;
    if (depth >= kCellCount - std::popcount(occupied)) break;  // the whole game has been searched
  }
  result.nodes = nodes_;
  return result;
}

}  // namespace

SearchResult SearchBestPole(Mask mover, Mask other, const SearchLimits& limits) {
  Searcher searcher(limits);
  return searcher.Run(mover, other);
}
