// What the moves report, with no window at all: each report once, in the order things happened,
// and the model already showing it when it arrives.
#include "game/moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/position.h"

namespace {

using Reports = std::vector<std::string>;

std::string Cell(const LineCell& c) {
  return std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z);
}

// Notes each report with the state the game shows when it arrives.
class ReportLog : public GameObserver {
 public:
  explicit ReportLog(const Game& game) : game_(game) {}
  Reports reports;

  void OnBallPlayed(const PlayedBall& ball) override {
    std::string line = "played " + Cell(ball.cell) + " p" + std::to_string(ball.player) + " #" +
                       std::to_string(ball.moveNumber) + (ball.fresh ? "" : " replayed");
    if (ball.win) {
      line += " won by p" + std::to_string(ball.win->player) + ":";
      for (const LineCell& c : ball.win->cells) line += " " + Cell(c);
    }
    reports.push_back(line + State());
  }
  void OnBallTakenBack(const TakenBackBall& ball) override {
    reports.push_back("taken back " + Cell(ball.cell) + " p" + std::to_string(ball.player) + " #" +
                      std::to_string(ball.moveNumber) + State());
  }
  void OnHistoryEmptied() override {
    reports.push_back("history emptied, redo " + std::to_string(game_.redoStack.size()));
  }

 private:
  // Whose turn, how many balls, over or not, the board's cell count: the model as reported.
  std::string State() const {
    int filled = 0;
    for (int cell : game_.board) filled += cell != 0;
    return " | to move p" + std::to_string(game_.state.currentPlayer) + ", " +
           std::to_string(game_.state.moveCount) + " moves, " + std::to_string(filled) + " cells" +
           (game_.state.gameOver ? ", over" : "");
  }
  const Game& game_;
};

class MovesReportTest : public ::testing::Test {
 protected:
  Game game;
  ReportLog log{game};
  Moves moves{game, log};

  void Play(std::string_view poles) {
    for (char c : poles) {
      const int p = std::stoi(std::string(1, c), nullptr, 16);
      moves.PlayMove(p % 4, p / 4, true);
    }
    log.reports.clear();
  }
};

TEST_F(MovesReportTest, EachMoveReportsItsBallThenTheEmptiedHistory) {
  moves.PlayMove(2, 1, true);
  moves.PlayMove(2, 1, true);
  EXPECT_EQ(
      log.reports,
      (Reports{"played 210 p1 #1 | to move p2, 1 moves, 1 cells", "history emptied, redo 0",
               "played 211 p2 #2 | to move p1, 2 moves, 2 cells", "history emptied, redo 0"}));

  // A full pole plays nothing and reports no ball, but a fresh move still drops the history.
  game.NewGame();
  Play("0000");
  game.redoStack = {{1, 1}};
  moves.PlayMove(0, 0, true);
  moves.PlayMove(0, 0, false);
  EXPECT_EQ(log.reports, (Reports{"history emptied, redo 0"}));
}

TEST_F(MovesReportTest, AWinReportsItsLineWithTheGameAlreadyOver) {
  // Player one's row y = 0 of level 0, completed on pole 3.
  Play("041526");
  moves.PlayMove(3, 0, true);
  EXPECT_EQ(
      log.reports,
      (Reports{"played 300 p1 #7 won by p1: 300 200 100 000 | to move p1, 7 moves, 7 cells, over",
               "history emptied, redo 0"}));

  // A space diagonal for player two: its line runs from the end cell the scan stops at.
  Game diagonal;
  ReportLog diagonalLog{diagonal};
  Moves diagonalMoves{diagonal, diagonalLog};
  ASSERT_TRUE(testing_support::PlacePoles(diagonal, "10552aaafff"));
  diagonalMoves.PlayMove(3, 3, true);  // two's fourth ball on pole f sits at level 3
  ASSERT_EQ(diagonalLog.reports.size(), 2u);
  EXPECT_EQ(diagonalLog.reports[0].substr(0, 40), "played 333 p2 #12 won by p2: 333 222 111");
}

TEST_F(MovesReportTest, UndoAfterAWinReportsTheBallWithTheGameOpenAgainAndRedoWinsAgain) {
  Play("0415263");
  ASSERT_TRUE(game.state.gameOver);
  EXPECT_TRUE(moves.UndoMove());
  EXPECT_FALSE(moves.RedoMove());
  EXPECT_EQ(log.reports,
            (Reports{"taken back 300 p1 #7 | to move p1, 6 moves, 6 cells",
                     "played 300 p1 #7 replayed won by p1: 300 200 100 000 | to move p1, 7 moves, "
                     "7 cells, over"}));

  // Nothing to take back: no report, though gameOver is cleared.
  Game empty;
  ReportLog emptyLog{empty};
  Moves emptyMoves{empty, emptyLog};
  empty.state.gameOver = true;
  EXPECT_FALSE(emptyMoves.UndoMove());
  EXPECT_FALSE(emptyMoves.RedoMove());
  EXPECT_TRUE(emptyLog.reports.empty());
  EXPECT_FALSE(empty.state.gameOver);
}

TEST_F(MovesReportTest, UndoAllReportsEveryBallNewestFirst) {
  Play("05a");
  moves.UndoAll();
  EXPECT_EQ(log.reports, (Reports{"taken back 220 p1 #3 | to move p1, 2 moves, 2 cells",
                                  "taken back 110 p2 #2 | to move p2, 1 moves, 1 cells",
                                  "taken back 000 p1 #1 | to move p1, 0 moves, 0 cells"}));
  EXPECT_EQ(game.redoStack.back(), (RedoEntry{0, 0}));
}

}  // namespace
