// The words every window speaks: the board as text and the session's events as lines.
#include "shell/announcer.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "shell/board_text.h"

namespace {

// Drops balls the way moves do, without the rest of the game.
void Drop(Game& game, int x, int y) {
  // A refused ball returns here, so the turn does not pass.
  ASSERT_TRUE(game.DropBall(x, y, game.state.currentPlayer));
  game.NextPlayer();
}

TEST(BoardText, NamesPolesByLetterAndNumberAndListsBallsBottomToTop) {
  Game game;
  Drop(game, 1, 2);  // Red on B3
  Drop(game, 1, 2);  // Blue on top of it
  Drop(game, 3, 0);  // Red on D1
  EXPECT_EQ(PoleName(0, 0), "A1");
  EXPECT_EQ(PoleName(3, 3), "D4");
  EXPECT_EQ(PoleText(game.board, 1, 2), "B3: Red, Blue");
  EXPECT_EQ(PoleText(game.board, 2, 2), "C3: empty");

  const std::vector<std::string> text = BoardText(game, std::nullopt);
  // The side to move, sixteen poles, then the last ball.
  ASSERT_EQ(text.size(), 1u + 16u + 1u);
  EXPECT_EQ(text.front(), "Blue to move");
  EXPECT_EQ(text[1], "A1: empty");
  EXPECT_EQ(text[1 + 3], "D1: Red");                // pole number 3 = x 3, y 0
  EXPECT_EQ(text[1 + 1 + 4 * 2], "B3: Red, Blue");  // pole number 9 = x 1, y 2
  EXPECT_EQ(text.back(), "Last ball: Red on D1 level 1");
}

// The cells are set by hand and no win is passed in, so the winning line has to be found on the
// board itself. The ball list stays empty.
TEST(BoardText, AWonBoardNamesTheWinnerAndTheLineEvenWhenNobodyReportedIt) {
  Game game;
  // Red climbs the diagonal A1, B2, C3, D4 with levels 1 to 4; Blue fills below.
  game.board[CellIndex(1, 1, 0)] = 2;
  game.board[CellIndex(2, 2, 0)] = 2;
  game.board[CellIndex(2, 2, 1)] = 2;
  // Three Blue balls under Red's at level 4 make a full pole that is no line, since its colours
  // differ.
  for (int z = 0; z < 3; ++z) game.board[CellIndex(3, 3, z)] = 2;
  for (int t = 0; t < 4; ++t) game.board[CellIndex(t, t, t)] = 1;
  game.state.gameOver = true;
  const std::vector<std::string> text = BoardText(game, std::nullopt);
  EXPECT_EQ(text.front(), "Red has won");
  EXPECT_EQ(text.back(), "Red wins: A1 level 1, B2 level 2, C3 level 3, D4 level 4");
}

TEST(BoardText, FindsEveryLineOfTheLatticeAndNothingElse) {
  // 76 lines: each one alone on the board is found, with its four cells.
  int lines = 0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      for (int z = 0; z < 4; ++z) {
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dz = -1; dz <= 1; ++dz) {
              // A zero step would name one cell four times.
              if (!dx && !dy && !dz) continue;
              // With both ends inside the cube the two cells between are inside as well. From x =
              // 1 a step of +1 ends at 4 and is skipped.
              const int ex = x + 3 * dx, ey = y + 3 * dy, ez = z + 3 * dz;
              if (ex < 0 || ex > 3 || ey < 0 || ey > 3 || ez < 0 || ez > 3) continue;
              // A line is met once from each end; only the walk from the smaller end counts.
              // (0,0,0) to (3,0,0) is kept, the way back is not.
              if (std::make_tuple(x, y, z) > std::make_tuple(ex, ey, ez)) continue;
              Board board{};
              for (int t = 0; t < 4; ++t) board[CellIndex(x + t * dx, y + t * dy, z + t * dz)] = 2;
              const auto line = FindCompleteLine(board);
              ASSERT_TRUE(line) << x << y << z << " " << dx << dy << dz;
              EXPECT_EQ(line->player, 2);
              for (const LineCell& cell : line->cells) {
                EXPECT_EQ(board[CellIndex(cell.x, cell.y, cell.z)], 2);
              }
              ++lines;
            }
          }
        }
      }
    }
  }
  // 48 lines run along the axes (3 x 16), 24 are diagonals within a layer (3 x 4 x 2) and 4 cross
  // the whole cube.
  EXPECT_EQ(lines, 76);
  Board three{};
  for (int t = 0; t < 3; ++t) three[CellIndex(t, 0, 0)] = 1;
  // A full row of mixed colours must not count as a line.
  three[CellIndex(3, 0, 0)] = 2;
  EXPECT_FALSE(FindCompleteLine(three));
}

// Feeds events to the announcer by hand and collects its lines. No ball is really dropped, so a
// test sets whatever game state a line needs. The game and the list come before the announcer,
// which is built with the one and writes to the other.
class AnnouncerTest : public ::testing::Test {
 protected:
  Game game;
  std::vector<std::string> said;
  Announcer announcer{game, [this](const std::string& line) { said.push_back(line); }};

  // With fresh false the ball is one put back by a redo or a replay, not a new move.
  PlayedBall Ball(int x, int y, int z, int player, int moveNumber, bool fresh = true) {
    return {{x, y, z}, player, moveNumber, fresh, std::nullopt};
  }
};

TEST_F(AnnouncerTest, EachEventIsOneLineInOrder) {
  announcer.OnBallPlayed(Ball(1, 2, 0, 1, 1));
  // The rule gives no line of its own; it is held and joined to the next ball's line.
  announcer.OnComputerRule(ComputerRule::kTestedRandom);
  announcer.OnBallPlayed(Ball(2, 1, 0, 2, 2));
  announcer.OnBallTakenBack({{2, 1, 0}, 2, 2});
  announcer.OnBallPlayed(Ball(2, 1, 0, 2, 2, false));
  announcer.OnComputerRule(ComputerRule::kLastResortRandom);
  // This says nothing but drops the held rule, or Red's A1 would be announced as the computer's
  // move.
  announcer.OnHistoryEmptied();                 // its pole was full: no ball
  announcer.OnBallPlayed(Ball(0, 0, 0, 1, 3));  // so this one is the player's
  // The loaded line takes its count and side from the game, so both are set before the event. The
  // new game line still says Red, although the player is left at 2.
  game.state.moveCount = 3;
  game.state.currentPlayer = 2;
  announcer.OnGameLoaded();
  announcer.OnNewGame();
  const std::vector<std::string> expected{
      "Red plays B3, level 1. Blue to move.",
      "Computer (Tested Random): Blue plays C2, level 1. Red to move.",
      "Undo: Blue's ball taken from C2 level 1. Blue to move.",
      "Redo: Blue plays C2, level 1. Red to move.",
      "Red plays A1, level 1. Blue to move.",
      "Game loaded: 3 balls. Blue to move.",
      "New game. Red to move.",
  };
  EXPECT_EQ(said, expected);
  EXPECT_EQ(announcer.lastLine(), expected.back());
}

TEST_F(AnnouncerTest, AWinIsTheBallThenTheWinnerWithTheFourCells) {
  PlayedBall ball = Ball(3, 3, 3, 2, 20);
  WinningLine line{2, {LineCell{0, 0, 0}, LineCell{1, 1, 1}, LineCell{2, 2, 2}, LineCell{3, 3, 3}}};
  // A ball that wins ends its line without a side to move, and the winner follows as a second
  // line.
  ball.win = line;
  announcer.OnComputerRule(ComputerRule::kCanWin);
  announcer.OnBallPlayed(ball);
  game.state.gameOver = true;
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "Computer (Can Win): Blue plays D4, level 4.");
  EXPECT_EQ(said[1], "Blue wins: A1 level 1, B2 level 2, C3 level 3, D4 level 4.");
  // The board is empty and the player to move is still Red, so Blue and the four cells can only
  // come from the win reported with the ball.
  EXPECT_EQ(announcer.Turn(), "Blue has won");
  EXPECT_EQ(announcer.Board().back(), "Blue wins: A1 level 1, B2 level 2, C3 level 3, D4 level 4");
}

TEST_F(AnnouncerTest, AReplayIsItsStartEachMoveByNumberAndItsEnd) {
  // One move stands when the replay starts, matching the one take-back that follows without a
  // line.
  game.state.moveCount = 1;
  announcer.OnReplayStarted();
  announcer.OnBallTakenBack({{0, 0, 0}, 1, 1});  // the replay's own take-back is not an undo
  // These balls are not fresh either, but during a replay they are told as numbered moves and not
  // as redos.
  announcer.OnBallPlayed(Ball(0, 0, 0, 1, 1, false));
  announcer.OnBallPlayed(Ball(0, 0, 1, 2, 2, false));
  announcer.OnBallTakenBack({{0, 0, 1}, 2, 2});  // U during the replay is an undo again
  // The events leave the game untouched, so the side named in the closing line is set here first.
  game.state.currentPlayer = 2;
  announcer.OnReplayOver();
  const std::vector<std::string> expected{
      "Watch mode: the game replays from an empty board.",
      "Replay move 1: Red plays A1, level 1.",
      "Replay move 2: Blue plays A1, level 2.",
      "Undo: Blue's ball taken from A1 level 2. Blue to move.",
      "Watch mode over. Blue to move.",
  };
  EXPECT_EQ(said, expected);
}

}  // namespace
