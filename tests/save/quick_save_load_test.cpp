// Loading: what a valid file restores, and what is left alone.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "save/quick_save.h"
#include "tests/save/game_difference.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/position.h"

namespace {

using save_test::Bytes;
using save_test::FileBytes;
using save_test::ScratchDir;
using save_test::SortedBalls;

// A game played with random poles from the start, to a random length or its win.
std::string RandomGame(std::mt19937& random) {
  Game game;
  std::string poles;
  const int length = std::uniform_int_distribution<int>(0, 64)(random);
  while (static_cast<int>(poles.size()) < length && !game.state.gameOver) {
    const int pole = std::uniform_int_distribution<int>(0, 15)(random);
    if (game.board[CellIndex(pole % 4, pole / 4, 3)] != 0) continue;
    poles += "0123456789abcdef"[pole];
    save_test::PlayPoles(game, poles.substr(poles.size() - 1));
  }
  return poles;
}

TEST(QuickSaveLoad, RandomGamesComeBackAsTheyWereSaved) {
  ScratchDir dir;
  const auto path = dir / QuickSaveFileName;
  std::mt19937 random(20240611);
  int won = 0;
  for (int round = 0; round < 300; ++round) {
    const std::string poles = RandomGame(random);
    Game saved;
    save_test::PlayPoles(saved, poles);
    ASSERT_TRUE(SaveQuickGame(saved, path)) << poles;

    Game loaded = save_test::BusyGame();
    ASSERT_TRUE(LoadQuickGame(loaded, path)) << poles;
    EXPECT_EQ(loaded.board, saved.board) << poles;
    EXPECT_EQ(SortedBalls(loaded), SortedBalls(saved)) << poles;  // with the winning marks
    EXPECT_EQ(loaded.state.currentPlayer, saved.state.currentPlayer) << poles;
    EXPECT_EQ(loaded.state.moveCount, static_cast<int>(poles.size())) << poles;
    EXPECT_EQ(loaded.state.gameOver, saved.state.gameOver) << poles;
    won += saved.state.gameOver ? 1 : 0;

    // What was loaded saves back to the same bytes.
    const Bytes first = save_test::ReadBytes(path);
    ASSERT_TRUE(SaveQuickGame(loaded, path));
    EXPECT_EQ(save_test::ReadBytes(path), first) << poles;
  }
  EXPECT_GT(won, 50);  // the rounds include plenty of won games
}

TEST(QuickSaveLoad, AGameSavedAfterItsWinningMoveLoadsAsWon) {
  Game saved;
  save_test::PlayPoles(saved, "0415263");  // player one fills the row y = 0 of level 0
  ASSERT_TRUE(saved.state.gameOver);
  ScratchDir dir;
  ASSERT_TRUE(SaveQuickGame(saved, dir / QuickSaveFileName));

  Game loaded;
  ASSERT_TRUE(LoadQuickGame(loaded, dir / QuickSaveFileName));
  EXPECT_TRUE(loaded.state.gameOver);
  EXPECT_EQ(loaded.state.currentPlayer, 1);
  for (const Ball& ball : loaded.balls) {
    const BallCell cell = CellOfBall(ball);
    EXPECT_EQ(ball.highlighted, cell.y == 0 && cell.z == 0) << cell.x << cell.y << cell.z;
  }
}

TEST(QuickSaveLoad, OnlyTheSideToMoveIsTestedForAWin) {
  // Player one's row of four, but player two to move: not a won game.
  Bytes file = FileBytes(
      2, {{0, 1, 1}, {16, 1, 3}, {32, 1, 5}, {48, 1, 7}, {4, 2, 2}, {8, 2, 4}, {12, 2, 6}});
  Game loaded;
  ASSERT_TRUE(LoadQuickGameFromBytes(loaded, file));
  EXPECT_FALSE(loaded.state.gameOver);
  for (const Ball& ball : loaded.balls) EXPECT_FALSE(ball.highlighted);

  file[0] = 1;
  ASSERT_TRUE(LoadQuickGameFromBytes(loaded, file));
  EXPECT_TRUE(loaded.state.gameOver);
}

TEST(QuickSaveLoad, ReplacesThePositionAndKeepsTheHistory) {
  const Game before = save_test::BusyGame();
  Game game = before;
  ASSERT_TRUE(LoadQuickGameFromBytes(game, FileBytes(2, {{20, 1, 1}})));

  EXPECT_EQ(game.redoStack, before.redoStack);
  EXPECT_FALSE(game.state.gameOver);
  EXPECT_EQ(game.state.currentPlayer, 2);
  EXPECT_EQ(game.state.moveCount, 1);
  ASSERT_EQ(game.balls.size(), 1u);
  EXPECT_EQ(SortedBalls(game), (std::vector<save_test::BallRecord>{{20, 1, 1, false}}));
  Board expected{};
  expected[20] = 1;
  EXPECT_EQ(game.board, expected);
}

TEST(QuickSaveLoad, BallsComeBackInFlatOrderWithTheirStoredNumbers) {
  // Undo finds the newest ball by its number, so the stored numbers must be the balls' own
  // and not the order in which the loader created them.
  Game game;
  ASSERT_TRUE(LoadQuickGameFromBytes(game, FileBytes(1, {{0, 2, 2}, {1, 1, 3}, {60, 1, 1}})));
  std::vector<int> numbers;
  for (const Ball& ball : game.balls) numbers.push_back(ball.moveNumber);
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(game.state.moveCount, 3);
}

TEST(QuickSaveLoad, NoFileRefusesAndCreatesNone) {
  ScratchDir dir;
  const Game before = save_test::BusyGame();
  Game game = before;
  EXPECT_FALSE(LoadQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(GameDifference(game, before), "");
  EXPECT_TRUE(dir.Names().empty());
}

TEST(QuickSaveLoad, ADirectoryIsNoSaveFile) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / QuickSaveFileName);
  const Game before = save_test::BusyGame();
  Game game = before;
  EXPECT_FALSE(LoadQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(GameDifference(game, before), "");
}

}  // namespace
