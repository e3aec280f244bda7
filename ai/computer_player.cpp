#include "ai/computer_player.h"

#include <array>
#include <bit>
#include <cassert>

#include "ai/packed_board.h"
#include "ai/step_by_step_chooser.h"

using packed::Mask;

namespace {

// The first pole from 0 on where a ball of side completes a line of side. A line that
// already stands makes every pole with a free cell a win, as the win test looks at every
// line.
int FindWinningPole(Mask side, Mask occupied) {
  const Mask landing = packed::LandingCells(occupied);
  if (packed::HasLine(side)) return packed::LowestPole(landing);
  return packed::LowestPole(packed::WinningCells(side) & landing);
}

bool PoleHasRoom(Mask occupied, int pole) {
  return (packed::LandingCells(occupied) & packed::PoleMask(pole)) != 0;
}

}  // namespace

std::optional<ComputerMove> ComputerPlayer::ChooseComputerMove(const Board& board, int player) {
  const std::optional<ComputerDecision> decision = Decide(board, player);
  if (!decision) return std::nullopt;
  return ComputerMove{decision->pole % 4, decision->pole / 4, decision->rule};
}

std::optional<ComputerDecision> ComputerPlayer::Decide(const Board& board, int player) {
  assert(player == 1 || player == 2);
  std::array<Mask, 2> side{};
  for (int i = 0; i < kCellCount; ++i) {
    assert(board[i] >= 0 && board[i] <= 2);
    if (board[i] != 0) side[board[i] - 1] |= Mask{1} << i;
  }
  const Mask occupied = side[0] | side[1];
  if (packed::HasGap(occupied)) return ChooseStepByStep(board, player, random_);
  const int emptyCount = kCellCount - std::popcount(occupied);
  if (emptyCount == 0) return std::nullopt;

  const int own = player - 1;
  const int other = 1 - own;
  if (emptyCount >= 2) {
    if (int p = FindWinningPole(side[own], occupied); p != -1) {
      return ComputerDecision{p, ComputerRule::kCanWin};
    }
    if (int p = FindWinningPole(side[other], occupied); p != -1) {
      return ComputerDecision{p, ComputerRule::kHadTo};
    }
    // From here on no line stands and neither side can complete one at once, as the plan
    // search requires.
    memo_.StartDecision();
    PlanSearch search(memo_);
    const auto keepStats = [&] {
      stats_.nodes += search.stats().nodes;
      stats_.memoHits += search.stats().memoHits;
    };
    if (int p = search.FirstPlanMove({side[own], side[other]}, own, emptyCount); p != -1) {
      keepStats();
      return ComputerDecision{p, ComputerRule::kAggressivePlan};
    }
    if (int p = search.FirstPlanMove({side[other], side[own]}, other, emptyCount); p != -1) {
      keepStats();
      return ComputerDecision{p, ComputerRule::kDefensivePlan};
    }
    // A pole is flagged when a ball of the other side on it would leave that side a win at
    // once or a plan. The ball cannot complete a line itself: the block rule found none.
    std::array<bool, kPoleCount> flags{};
    int flaggedCount = 0;
    const Mask landing = packed::LandingCells(occupied);
    for (int i = 0; i < kPoleCount; ++i) {
      const PlanPosition after{side[other] | (landing & packed::PoleMask(i)), side[own]};
      if (search.CanWinOrHasPlan(after, other, emptyCount)) {
        flags[i] = true;
        ++flaggedCount;
      }
    }
    keepStats();
    while (flaggedCount < kPoleCount) {
      const int r = random_.NextRandom() % kPoleCount;
      if (flags[r]) continue;
      flags[r] = true;
      ++flaggedCount;
      if (PoleHasRoom(occupied, r)) return ComputerDecision{r, ComputerRule::kTestedRandom};
    }
  }
  for (;;) {
    const int r = random_.NextRandom() % kPoleCount;
    if (PoleHasRoom(occupied, r)) return ComputerDecision{r, ComputerRule::kLastResortRandom};
  }
}
