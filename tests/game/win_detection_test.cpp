/*
 * Checks the win search in its two stages. CheckWin looks for a line with the given sum and leaves
 * lineCursor on its end cell; HighlightWinningLine then starts from that cursor, finds a direction
 * and marks the balls, so it has to follow a successful CheckWin on the same game. The expected
 * lines come from a separate table, which keeps the scanner from being checked against itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/game.h"
#include "tests/game/lines.h"
#include "tests/support/position.h"

namespace {

// Writes the board directly, so a line may float above empty cells. A cell that is already filled
// is skipped, which lets two crossing lines share one ball; it also means a line cannot be
// repainted for the other player.
void PutLine(Game& game, const TestLine& line, int player) {
  for (const LineCell& c : line.cells) {
    if (game.board[CellIndex(c.x, c.y, c.z)] != 0) continue;
    game.board[CellIndex(c.x, c.y, c.z)] = player;
    game.CreateBall(c.x, c.y, c.z, player);
  }
}

std::set<std::tuple<int, int, int>> HighlightedCells(const Game& game) {
  std::set<std::tuple<int, int, int>> cells;
  for (const Ball& b : game.balls) {
    if (b.highlighted) {
      const BallCell c = CellOfBall(b);
      cells.insert({c.x, c.y, c.z});
    }
  }
  return cells;
}

TEST(WinDetection, ThereAreSeventySixDistinctLines) {
  // The inner sets ignore the order of cells, so a line listed again from its other end would not
  // count as a new one.
  std::set<std::set<std::tuple<int, int, int>>> distinct;
  for (const TestLine& line : LinesInFirstTestOrder()) {
    std::set<std::tuple<int, int, int>> cells;
    for (const LineCell& c : line.cells) cells.insert({c.x, c.y, c.z});
    distinct.insert(cells);
  }
  EXPECT_EQ(distinct.size(), 76u);
}

TEST(WinDetection, EmptyBoardHasNoWin) {
  Game game;
  EXPECT_FALSE(game.CheckWin(4));
  EXPECT_FALSE(game.CheckWin(20));
}

TEST(WinDetection, EachLineAloneIsFoundMarkedAndOnlyForItsOwner) {
  for (const TestLine& line : LinesInFirstTestOrder()) {
    for (int player : {1, 2}) {
      SCOPED_TRACE(line.name + " player " + std::to_string(player));
      Game game;
      PutLine(game, line, player);
      // 3 - player swaps 1 and 2, so this asks for the opponent's sum first.
      EXPECT_FALSE(game.CheckWin(WinTarget(3 - player)));
      ASSERT_TRUE(game.CheckWin(WinTarget(player)));
      EXPECT_EQ(game.lineCursor, line.end);
      game.HighlightWinningLine(WinTarget(player));
      std::set<std::tuple<int, int, int>> expected;
      for (const LineCell& c : line.cells) expected.insert({c.x, c.y, c.z});
      EXPECT_EQ(HighlightedCells(game), expected);
    }
  }
}

// Two lines share at most one cell, so their union completes no third line: the scan must
// report whichever of the two it meets first.
TEST(WinDetection, OfTwoCompleteLinesTheFirstInScanOrderIsReported) {
  const auto lines = LinesInFirstTestOrder();
  for (size_t a = 0; a < lines.size(); ++a) {
    for (size_t b = a + 1; b < lines.size(); ++b) {
      Game game;
      // The later line is placed first, so the order of placing cannot be what makes the earlier
      // line win.
      PutLine(game, lines[b], 1);
      PutLine(game, lines[a], 1);
      ASSERT_TRUE(game.CheckWin(4));
      ASSERT_EQ(game.lineCursor, lines[a].end) << lines[a].name << " before " << lines[b].name;
    }
  }
}

TEST(WinDetection, MixedLinesNeverWin) {
  for (const TestLine& line : LinesInFirstTestOrder()) {
    for (int other : {1, 2}) {
      Game game;
      for (int t = 0; t < 4; ++t) {
        const LineCell c = line.cells[t];
        // Three cells go to one player and the third cell to the other, for sums of 3 + 5 = 8 and
        // 15 + 1 = 16. No balls are needed, as CheckWin goes by the board.
        game.board[CellIndex(c.x, c.y, c.z)] = t == 2 ? other : 3 - other;
      }
      EXPECT_FALSE(game.CheckWin(4)) << line.name;
      EXPECT_FALSE(game.CheckWin(20)) << line.name;
    }
  }
}

// Both lines end in (3, 3, 3), so the cursor does not say which one was found. The scan meets the
// column first, but the direction search settles on the diagonal, and the three lower balls of the
// column stay unmarked.
TEST(WinDetection, ColumnWithSpaceDiagonalReportsColumnButMarksDiagonal) {
  Game game;
  const auto lines = LinesInFirstTestOrder();
  for (const TestLine& line : lines) {
    if (line.name == "alongZ(3,3)" || line.name == "space(t,t,t)") PutLine(game, line, 1);
  }
  ASSERT_TRUE(game.CheckWin(4));
  EXPECT_EQ(game.lineCursor, (LineCell{3, 3, 3}));
  game.HighlightWinningLine(4);
  EXPECT_EQ(game.lineDirection, (LineCell{-1, -1, -1}));
  const std::set<std::tuple<int, int, int>> diagonal{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  EXPECT_EQ(HighlightedCells(game), diagonal);
}

TEST(WinDetection, YzAntiDiagonalDirection) {
  Game game;
  testing_support::PlaceBalls(game, {{1, 3, 0, 2}, {1, 2, 1, 2}, {1, 1, 2, 2}, {1, 0, 3, 2}});
  ASSERT_TRUE(game.CheckWin(20));
  EXPECT_EQ(game.lineCursor, (LineCell{1, 0, 3}));
  ASSERT_TRUE(game.FindLineDirection(20));
  // The direction leads from the end cell back along the line: (1, 0, 3), (1, 1, 2), (1, 2, 1),
  // (1, 3, 0).
  EXPECT_EQ(game.lineDirection, (LineCell{0, 1, -1}));
}

// With an empty board no direction fits, and the old value stays, so the return value is the one
// sign of failure.
TEST(WinDetection, FailedDirectionSearchKeepsOldDirection) {
  Game game;
  game.lineDirection = LineCell{1, 0, 0};
  game.lineCursor = LineCell{0, 0, 0};
  EXPECT_FALSE(game.FindLineDirection(4));
  EXPECT_EQ(game.lineDirection, (LineCell{1, 0, 0}));
}

TEST(WinDetection, CellWithoutBallIsSkippedWhenMarking) {
  Game game;
  // Cells of the row y = 0, level 0, all player one, but only three of them have balls.
  for (int x = 0; x < 4; ++x) game.board[CellIndex(x, 0, 0)] = 1;
  // The cell left without a ball is (3, 0, 0), the end cell where the cursor stands, so a gap
  // there must not stop the marking.
  for (int x = 0; x < 3; ++x) game.CreateBall(x, 0, 0, 1);
  ASSERT_TRUE(game.CheckWin(4));
  game.HighlightWinningLine(4);
  const std::set<std::tuple<int, int, int>> marked{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  EXPECT_EQ(HighlightedCells(game), marked);
}

// Marking only adds: player two's ball, marked beforehand and off the line, keeps its mark.
TEST(WinDetection, HighlightLeavesOtherMarksAlone) {
  Game game;
  testing_support::PlaceBalls(
      game, {{3, 3, 0, 2}, {0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}});
  game.balls.front().highlighted = true;
  ASSERT_TRUE(game.CheckWin(4));
  game.HighlightWinningLine(4);
  for (const Ball& b : game.balls) EXPECT_TRUE(b.highlighted);
}

}  // namespace
