// The forcing-plan search, literal, and the prunings that the fast chooser relies on.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "ai/plan_search.h"
#include "tests/ai/adversarial_corpus.h"

#include "tests/ai/example_positions.h"
#include "tests/ai/literal_player.h"
#include "tests/ai/position_corpus.h"
#include "tests/support/position.h"

namespace {

using literal::LiteralPlayer;

// Sanitizer and debug builds run the literal search many times slower.
#ifdef QUB_SLOW_BUILD
constexpr int kPruningPositions = 40;
#else
constexpr int kPruningPositions = 300;
#endif
using testing_support::PlaceBalls;

void PlaceWorkedExample(Game& game) {
  PlaceBalls(game, example_positions::kTwoThreatPlan);
}

TEST(PlanSearch, WorkedExampleFindsPoleZeroAfterTwoExpansions) {
  Game game;
  PlaceWorkedExample(game);
  LiteralPlayer search;
  search.RebuildScratchBoard(game.board);
  EXPECT_EQ(search.emptyCount(), 54);
  EXPECT_EQ(search.SearchForcingPlan(1, nullptr, 0, nullptr), 0);
  EXPECT_EQ(search.counters().expansions, 2);
  ASSERT_EQ(search.stack().nodes.size(), 3u);
  const literal::PlanNode& b = search.stack().head();
  EXPECT_EQ(b.ownPole, 8);
  EXPECT_EQ(b.blockPole, 11);
  EXPECT_EQ(b.budget, 50);
  // The path's balls stay: two of each side.
  int ones = 0, fives = 0;
  for (int c : search.cells()) ones += c == 1, fives += c == 5;
  EXPECT_EQ(ones, 7);
  EXPECT_EQ(fives, 7);
}

TEST(PlanSearch, OneThreatVariantWinsAboveTheSecondThreat) {
  Game game;
  PlaceBalls(game, example_positions::kOneThreatPlan);
  LiteralPlayer search;
  search.RebuildScratchBoard(game.board);
  EXPECT_EQ(search.SearchForcingPlan(1, nullptr, 0, nullptr), 0);
  EXPECT_EQ(search.counters().expansions, 1);
}

TEST(PlanSearch, EmptyBoardHasNoPlanInEitherMode) {
  LiteralPlayer search;
  search.RebuildScratchBoard(Board{});
  EXPECT_EQ(search.SearchForcingPlan(1, nullptr, 0, nullptr), -1);
  std::array<std::uint8_t, 16> flags{};
  int flagged = 0;
  EXPECT_EQ(search.SearchForcingPlan(5, &flags, 3, &flagged), -1);
  EXPECT_EQ(flagged, 0);
  EXPECT_EQ(search.counters().expansions, 0);
}

TEST(PlanSearch, FlagIsSetOnceAndNeverCountedTwice) {
  Game game;
  PlaceWorkedExample(game);
  LiteralPlayer search;
  search.RebuildScratchBoard(game.board);
  std::array<std::uint8_t, 16> flags{};
  int flagged = 0;
  // The whole tree holds several plans; the flag still rises once.
  search.SearchForcingPlan(1, &flags, 4, &flagged);
  EXPECT_EQ(flagged, 1);
  EXPECT_EQ(flags[4], 1);
  search.SearchForcingPlan(1, &flags, 4, &flagged);
  EXPECT_EQ(flagged, 1);
  // A win at once at the root marks the flag in flag mode, but is no plan in plan mode.
  for (auto [pole, weight] : {std::pair{0, 1}, {3, 5}, {8, 1}, {11, 5}}) {
    search.ScratchDrop(pole, weight);  // the path to child B, which wins on pole 12
  }
  EXPECT_EQ(search.SearchForcingPlan(1, nullptr, 0, nullptr), -1);
  EXPECT_EQ(search.stack().nodes.size(), 1u);  // the root stays, as after any plan-mode win
  search.ClearPlanStack();
  search.SearchForcingPlan(1, &flags, 9, &flagged);
  EXPECT_EQ(flagged, 2);
  EXPECT_EQ(flags[9], 1);
}

TEST(PlanSearch, SmallBudgetsStopTheRoot) {
  // Two free cells: pole 15's top two. Whatever the root tries, the child has no room.
  Board board;
  board.fill(0);
  for (int i = 0; i < kCellCount; ++i) board[i] = (i / 2 + i / 16) % 2 + 1;
  board[CellIndex(3, 3, 2)] = 0;
  board[CellIndex(3, 3, 3)] = 0;
  LiteralPlayer search;
  search.RebuildScratchBoard(board);
  const auto before = search.cells();
  for (int weight : {1, 5}) {
    std::array<std::uint8_t, 16> flags{};
    int flagged = 0;
    search.SearchForcingPlan(weight, &flags, 0, &flagged);
    EXPECT_EQ(search.cells(), before);
    EXPECT_TRUE(search.stack().empty());
  }
}

// Every failing search, in both modes, gives back the board and an empty stack; the tested
// random pole's searches run on a ball of the other side and a budget that does not count it.
TEST(PlanSearch, FailingSearchesRestoreBoardAndStack) {
  LiteralPlayer search(LiteralPlayer::Options{.stopFlagSearchAtFirstSuccess = true});
  for (const CorpusPosition& position : MakePositionCorpus(60, 5)) {
    if (position.balls < 12) continue;  // keep the unpruned plan searches short
    search.RebuildScratchBoard(position.board);
    const auto before = search.cells();
    for (int weight : {1, 5}) {
      if (search.FindWinningPole(1, 0) != -1 || search.FindWinningPole(5, 0) != -1) break;
      if (search.SearchForcingPlan(weight, nullptr, 0, nullptr) == -1) {
        ASSERT_EQ(search.cells(), before);
        ASSERT_TRUE(search.stack().empty());
      }
      search.RebuildScratchBoard(position.board);
      std::array<std::uint8_t, 16> flags{};
      int flagged = 0;
      for (int i = 0; i < 16; ++i) {
        const bool dropped = search.ScratchDrop(i, weight);
        EXPECT_EQ(search.SearchForcingPlan(weight, &flags, i, &flagged), -1);
        ASSERT_TRUE(search.stack().empty());
        if (dropped) search.ScratchLift(i);
        ASSERT_EQ(search.cells(), before);
      }
    }
  }
}

// The prunings the fast chooser makes, shown on the literal search: stopping a flag-mode
// search at its first success, the table of nodes searched without success and the tables of
// win-test and winning-pole answers and the win test through the trial ball alone leave every
// decision and every draw of the random source as they are.
TEST(PlanSearch, PruningsChangeNoDecision) {
  const LiteralPlayer::Options variants[] = {
      {.stopFlagSearchAtFirstSuccess = true},
      {.rememberFailedPositions = true},
      {.stopFlagSearchAtFirstSuccess = true,
       .rememberFailedPositions = true,
       .cacheWinTests = true},
      {.stopFlagSearchAtFirstSuccess = true,
       .rememberFailedPositions = true,
       .cacheWinTests = true,
       .cacheWinningPoles = true,
       .winTestThroughTrialBall = true},
  };
  int compared = 0;
  int skipped = 0;
  for (const CorpusPosition& position : MakePositionCorpus(kPruningPositions, 99)) {
    for (int player : {1, 2}) {
      // The unpruned search can take minutes; positions it cannot decide within 20,000 win
      // tests (some 50 ms) are left out, the same ones on every machine.
      LiteralPlayer plain(LiteralPlayer::Options{.winTestLimit = 20000});
      RandomSource plainRandom;
      plainRandom.set_state(position.randomState);
      std::optional<ComputerDecision> want;
      try {
        want = plain.ChooseComputerMove(position.board, player, plainRandom);
      } catch (const literal::WinTestLimitReached&) {
        ++skipped;
        continue;
      }
      for (const auto& options : variants) {
        LiteralPlayer pruned(options);
        RandomSource prunedRandom;
        prunedRandom.set_state(position.randomState);
        ASSERT_EQ(pruned.ChooseComputerMove(position.board, player, prunedRandom), want);
        ASSERT_EQ(prunedRandom.state(), plainRandom.state());
      }
      ++compared;
    }
  }
  EXPECT_GT(compared, kPruningPositions * 5 / 6);
  EXPECT_GT(skipped, 0);  // the hard positions exist; the agreement test covers them
}

}  // namespace

// The other side's failed plan search names the balls of that side that change none of its
// searches; the tested-random rule then takes their flags as clear without a search. Each
// named ball's own search must fail, and the issue-sized example must name some.
TEST(PlanSearch, BallsThatChangeNothingLeaveTheirSearchesFailing) {
  int named = 0;
  for (const AdversarialPosition& position : LoadCommittedAdversarialCorpus()) {
    const std::array<packed::Mask, 2> side = packed::SideMasks(position.board);
    const packed::Mask occupied = side[0] | side[1];
    const packed::Mask landing = packed::LandingCells(occupied);
    if (((packed::WinningCells(side[0]) | packed::WinningCells(side[1])) & landing) != 0) continue;
    const int freeCells = kCellCount - std::popcount(occupied);
    for (int mover : {0, 1}) {
      SearchMemo memo;
      memo.StartDecision();
      PlanSearch search(memo);
      search.WatchBalls(landing);
      if (search.FirstPlanMove({side[mover], side[1 - mover]}, mover, freeCells) != -1) continue;
      const packed::Mask idle = search.BallsThatChangeNothing();
      search.WatchBalls(0);
      for (packed::Mask cells = idle; cells != 0; cells &= cells - 1) {
        const packed::Mask ball = cells & -cells;
        ++named;
        EXPECT_FALSE(
            search.CanWinOrHasPlan({side[mover] | ball, side[1 - mover]}, mover, freeCells))
            << "cells " << CellString(position.board) << " mover " << mover + 1 << " ball "
            << std::countr_zero(ball);
      }
    }
  }
  EXPECT_GT(named, 0);
}
