#include "ai/computer_player.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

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

// The tested random pole for the side to move once neither side has a plan, or nullopt. The
// position is opponent, seen from the other side (opponentSide, its plan searches' budget
// given); idleBalls are the landing cells where that side's failed plan search proved that
// a ball of its own changes nothing.
//
// A pole is flagged when a ball of the other side on it would leave that side a win at once
// or a plan (the ball cannot complete a line itself: the block rule found none), or once it
// has been drawn. The draws read a pole's flag only when they meet the pole, so a flag is
// searched for only when a draw meets it. The loop draws only while some pole is unflagged;
// the draws are therefore made ahead, each taken back unless a later one meets an unflagged
// pole, which proves that the loop made them too. When every pole turns out flagged, the
// random source goes back to where the loop stopped drawing, and there is no tested pole.
std::optional<int> DrawTestedRandomPole(RandomSource& random, PlanSearch& search,
                                        const PlanPosition& opponent, int opponentSide, int budget,
                                        Mask occupied, Mask idleBalls) {
  const Mask landing = packed::LandingCells(occupied);
  std::array<std::int8_t, kPoleCount> searched;  // -1 not searched yet, else the flag
  searched.fill(-1);
  std::array<bool, kPoleCount> drawn{};
  const auto flagged = [&](int i) {
    if (drawn[i]) return true;
    if (searched[i] < 0) {
      const Mask ball = landing & packed::PoleMask(i);
      searched[i] =
          (ball & idleBalls) == 0 &&
          search.CanWinOrHasPlan({opponent.mover | ball, opponent.other}, opponentSide, budget);
    }
    return searched[i] == 1;
  };
  const auto allFlagged = [&] {
    for (int i = 0; i < kPoleCount; ++i) {
      if (!drawn[i] && searched[i] != 1) return false;
    }
    return true;
  };
  RandomSource stopped = random;  // the source as the loop's last proven draw left it
  while (!allFlagged()) {
    const int r = random.NextRandom() % kPoleCount;
    if (flagged(r)) continue;
    drawn[r] = true;
    if (PoleHasRoom(occupied, r)) return r;
    stopped = random;
  }
  random = stopped;
  return std::nullopt;
}

}  // namespace

std::optional<ComputerMove> ComputerPlayer::ChooseComputerMove(const Board& board, int player) {
  const std::optional<ComputerDecision> decision = Decide(board, player);
  if (!decision) return std::nullopt;
  return ComputerMove{decision->pole % 4, decision->pole / 4, decision->rule};
}

std::optional<ComputerDecision> ComputerPlayer::Decide(const Board& board, int player) {
  assert(player == 1 || player == 2);
  const std::array<Mask, 2> side = packed::SideMasks(board);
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
    // The other side's search also finds the poles whose ball of that side provably changes
    // none of its searches, so that their flags are clear like its failed plan.
    const Mask landing = packed::LandingCells(occupied);
    search.WatchBalls(landing);
    if (int p = search.FirstPlanMove({side[other], side[own]}, other, emptyCount); p != -1) {
      keepStats();
      return ComputerDecision{p, ComputerRule::kDefensivePlan};
    }
    const Mask idleBalls = search.BallsThatChangeNothing();
    search.WatchBalls(0);
    const std::optional<int> tested = DrawTestedRandomPole(
        random_, search, {side[other], side[own]}, other, emptyCount, occupied, idleBalls);
    keepStats();
    if (tested) return ComputerDecision{*tested, ComputerRule::kTestedRandom};
  }
  for (;;) {
    const int r = random_.NextRandom() % kPoleCount;
    if (PoleHasRoom(occupied, r)) return ComputerDecision{r, ComputerRule::kLastResortRandom};
  }
}
