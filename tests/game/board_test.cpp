/*
 * Exercises the Game model on its own, from a fresh state through drops, turn changes and a new
 * game, and checks the arithmetic that ties cells to world positions and line sums. The model
 * holds two records, the board array of cell values and the list of balls, and several tests pin
 * where they part: CreateBall adds to the list alone, while DropBall writes both. Every test works
 * on its own data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/support/position.h"

namespace {

TEST(Board, FreshGameIsTheStateAtStart) {
  Game game;
  for (int v : game.board) EXPECT_EQ(v, 0);
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_EQ(game.state.moveCount, 0);
  EXPECT_FALSE(game.state.gameOver);
  EXPECT_TRUE(game.balls.empty());
  EXPECT_TRUE(game.redoStack.empty());
}

TEST(Board, DropFillsLowestFreeLevelAndNumbersBalls) {
  Game game;
  ASSERT_TRUE(game.DropBall(2, 1, 1));
  const Ball& first = game.balls.back();
  // Each coordinate is 2 * index - 3, which centres the cube on the origin: cell (2, 1, 0) gives
  // 1, -1, -3, and level 1 gives the z of -1 checked below.
  EXPECT_EQ(first.worldPosition, (Vec4{1, -1, -3, 0}));
  EXPECT_EQ(first.moveNumber, 1);
  EXPECT_FALSE(first.highlighted);
  ASSERT_TRUE(game.DropBall(2, 1, 2));
  EXPECT_EQ(game.board[CellIndex(2, 1, 0)], 1);
  EXPECT_EQ(game.board[CellIndex(2, 1, 1)], 2);
  EXPECT_EQ(game.balls.back().worldPosition.z, -1.0f);
  EXPECT_EQ(game.balls.back().player, 2);
  EXPECT_EQ(game.state.moveCount, 2);
  EXPECT_EQ(game.state.currentPlayer, 1);  // dropping does not pass the turn
}

TEST(Board, FifthBallOnAPoleChangesNothing) {
  Game game;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(game.DropBall(3, 0, 1 + i % 2));
  const Board before = game.board;
  EXPECT_FALSE(game.DropBall(3, 0, 1));
  EXPECT_EQ(game.board, before);
  EXPECT_EQ(game.balls.size(), 4u);
  EXPECT_EQ(game.state.moveCount, 4);
}

TEST(Board, CreateBallLeavesTheCellEmpty) {
  Game game;
  game.CreateBall(1, 1, 0, 2);
  EXPECT_EQ(game.board[CellIndex(1, 1, 0)], 0);
  ASSERT_NE(game.FindBallAt(1, 1, 0), nullptr);
  EXPECT_EQ(game.FindBallAt(1, 1, 0)->player, 2);
  // The drop takes level 0 although a ball is already listed there, because the free level comes
  // from the board. The created ball still counted as a move, so this one is number 2.
  ASSERT_TRUE(game.DropBall(1, 1, 1));
  EXPECT_EQ(game.board[CellIndex(1, 1, 0)], 1);
  EXPECT_EQ(game.balls.back().moveNumber, 2);
}

TEST(Board, FindBallAtTakesTheFirstFromTheHead) {
  Game game;
  game.CreateBall(0, 0, 0, 2);
  game.CreateBall(0, 0, 0, 1);
  EXPECT_EQ(game.FindBallAt(0, 0, 0)->player, 2);
  // Moves the newest ball's node to the head without copying it, so the search now meets player 1
  // first.
  game.balls.splice(game.balls.begin(), game.balls, std::prev(game.balls.end()));
  EXPECT_EQ(game.FindBallAt(0, 0, 0)->player, 1);
  EXPECT_EQ(game.FindBallAt(0, 0, 1), nullptr);
}

TEST(Board, NewGameAfterMovesKeepsTheRedoHistory) {
  Game game;
  ASSERT_TRUE(testing_support::PlacePoles(game, "0123"));
  game.state.gameOver = true;
  game.redoStack.push_back({2, 3});
  game.NewGame();
  EXPECT_TRUE(game.balls.empty());
  EXPECT_EQ(game.state.moveCount, 0);
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_FALSE(game.state.gameOver);
  for (int v : game.board) EXPECT_EQ(v, 0);
  EXPECT_EQ(game.redoStack, (RedoStack{{2, 3}}));
}

TEST(Board, NextPlayerAlternatesAndRepairsOtherValues) {
  Game game;
  // Only the first element spells out std::pair: the type is deduced from it and the bare braces
  // convert.
  for (auto [from, to] : {std::pair{1, 2}, {2, 1}, {0, 1}, {7, 1}}) {
    game.state.currentPlayer = from;
    game.NextPlayer();
    EXPECT_EQ(game.state.currentPlayer, to) << from;
  }
}

TEST(Board, CellOfBallInvertsWorldPosition) {
  Game game;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 4; ++z) {
        const BallCell c = CellOfBall(game.CreateBall(x, y, z, 1));
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
        EXPECT_EQ(c.z, z);
      }
}

// Pins the weights at 1 and 5. Among four filled cells, only four of player one sum to 4 and only
// four of player two to 20; mixed lines fall between, such as 8 and 16.
TEST(Board, LineSumsOfWeights) {
  EXPECT_EQ(4 * CellWeights[1], 4);
  EXPECT_EQ(4 * CellWeights[2], 20);
  EXPECT_EQ(3 * CellWeights[1] + CellWeights[2], 8);
  EXPECT_EQ(3 * CellWeights[2] + CellWeights[1], 16);
}

}  // namespace
