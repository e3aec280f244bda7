// The scratch board and its threat tests, written out literally, and the packed shortcuts
// that stand in for them in the fast chooser.
#include <gtest/gtest.h>

#include "ai/packed_board.h"
#include "tests/ai/literal_player.h"
#include "tests/ai/position_corpus.h"
#include "tests/support/position.h"

namespace {

using testing_support::PlaceBalls;
using testing_support::PlacePoles;

TEST(ScratchBoard, SplitsPolesAndNamesOpponents) {
  const std::array<std::array<int, 3>, 4> cases{{{0, 0, 0}, {5, 1, 1}, {12, 0, 3}, {15, 3, 3}}};
  for (const auto& [p, x, y] : cases) {
    int gx, gy;
    literal::LiteralPlayer::SplitPole(p, gx, gy);
    EXPECT_EQ(gx, x);
    EXPECT_EQ(gy, y);
  }
  EXPECT_EQ(literal::LiteralPlayer::OpponentWeight(1), 5);
  EXPECT_EQ(literal::LiteralPlayer::OpponentWeight(5), 1);
  EXPECT_EQ(literal::LiteralPlayer::OpponentWeight(0), 0);
}

TEST(ScratchBoard, DropFillsTheLowestFreeLevelAndLiftTheTopOne) {
  literal::LiteralPlayer scratch;
  Game game;
  ASSERT_TRUE(PlacePoles(game, "0000"));
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.emptyCount(), 60);
  const auto full = scratch.cells();
  EXPECT_FALSE(scratch.ScratchDrop(0, 1));
  EXPECT_EQ(scratch.cells(), full);
  scratch.ScratchLift(0);
  EXPECT_EQ(scratch.cells()[CellIndex(0, 0, 3)], 0);
  EXPECT_EQ(scratch.cells()[CellIndex(0, 0, 2)], 1);
  const auto before = scratch.cells();
  scratch.ScratchLift(1);  // empty pole
  EXPECT_EQ(scratch.cells(), before);
  EXPECT_TRUE(scratch.ScratchDrop(1, 5));
  EXPECT_EQ(scratch.cells()[CellIndex(1, 0, 0)], 5);
}

TEST(ThreatTests, WinningCellMustBeTheNextFreeCellOfItsPole) {
  Game game;
  PlaceBalls(game, {{0, 0, 1, 1},
                    {1, 1, 1, 1},
                    {2, 2, 1, 1},
                    {2, 2, 0, 1},
                    {0, 0, 0, 2},
                    {1, 1, 0, 2},
                    {3, 3, 0, 2}});
  literal::LiteralPlayer scratch;
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.FindWinningPole(1, 0), 15);
  EXPECT_EQ(scratch.FindWinningPole(1, 16), -1);

  PlaceBalls(game,
             {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 2, 1, 1}, {2, 2, 0, 1}, {0, 0, 0, 2}, {1, 1, 0, 2}});
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.FindWinningPole(1, 0), -1);
}

TEST(ThreatTests, LowestWinningPoleFromTheFirstPoleTried) {
  Game game;
  // Player one has three on row y = 0 (poles 1, 2, 3 open at 0) and on column x = 0.
  PlaceBalls(game,
             {{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {0, 1, 0, 1}, {0, 2, 0, 1}, {0, 3, 0, 1}});
  literal::LiteralPlayer scratch;
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.FindWinningPole(1, 0), 0);
  EXPECT_EQ(scratch.FindBlockingPole(5, 0), 0);
  EXPECT_EQ(scratch.FindWinningPole(5, 0), -1);
}

TEST(ThreatTests, StandingLineMakesEveryPoleWithRoomAWin) {
  Game game;
  ASSERT_TRUE(PlacePoles(game, "0404040"));  // player one's column on pole 0 stands
  literal::LiteralPlayer scratch;
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.FindWinningPole(1, 0), 1);  // pole 0 is full
  EXPECT_EQ(scratch.FindWinningPole(1, 7), 7);
}

TEST(ThreatTests, ThreatThatLeavesTheOtherSideAWinIsPassedOver) {
  Game game;
  // Player two completes the row y = 3 on pole 15; player one's balls on poles 0 and 1
  // would threaten the row y = 0 but leave that win.
  PlaceBalls(game, {{2, 0, 0, 1}, {3, 0, 0, 1}, {0, 3, 0, 2}, {1, 3, 0, 2}, {2, 3, 0, 2}});
  literal::LiteralPlayer scratch;
  scratch.RebuildScratchBoard(game.board);
  // Only a ball on pole 15 (blocking) leaves player two without a win, and it threatens
  // nothing; so there is no threat move.
  EXPECT_EQ(scratch.FindThreatMove(1, 0), -1);
  PlaceBalls(game, {{2, 0, 0, 1}, {3, 0, 0, 1}, {0, 3, 0, 2}, {1, 3, 0, 2}});
  scratch.RebuildScratchBoard(game.board);
  EXPECT_EQ(scratch.FindThreatMove(1, 0), 0);  // (0, 0, 0) threatens (1, 0, 0)
}

TEST(ThreatTests, EveryTestLeavesTheCellsAsFound) {
  literal::LiteralPlayer scratch;
  for (const CorpusPosition& position : MakePositionCorpus(200, 11)) {
    scratch.RebuildScratchBoard(position.board);
    const auto before = scratch.cells();
    for (int weight : {1, 5}) {
      for (int from : {0, 5, 16}) {
        scratch.FindWinningPole(weight, from);
        scratch.FindBlockingPole(weight, from);
        scratch.FindThreatMove(weight, from);
        ASSERT_EQ(scratch.cells(), before);
      }
    }
  }
}

// The fast chooser's win test: the lowest pole whose landing cell is a winning cell.
TEST(ThreatTests, PackedWinningPoleMatchesTheLiteralOne) {
  literal::LiteralPlayer scratch;
  for (const CorpusPosition& position : MakePositionCorpus(400, 12)) {
    scratch.RebuildScratchBoard(position.board);
    const std::array<packed::Mask, 2> side = packed::SideMasks(position.board);
    const packed::Mask landing = packed::LandingCells(side[0] | side[1]);
    for (int s = 0; s < 2; ++s) {
      if (packed::HasLine(side[s])) continue;
      EXPECT_EQ(packed::LowestPole(packed::WinningCells(side[s]) & landing),
                scratch.FindWinningPole(CellWeights[s + 1], 0));
    }
  }
}

}  // namespace
