/*
 * Plays games through the session and its move rules without a real window, and checks the board,
 * the turn, the redo history and the exact order of window calls. One recording object serves as
 * both window services and frame renderer, so frames, message boxes, menu changes and timer calls
 * land in a single log. A replay takes the whole game back onto the redo history, then plays one
 * entry for each timer tick, which the tests deliver by hand. Several tests clear the log midway,
 * so an expected list covers only the calls made since then.
 */
#include "shell/game_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "recording/recording_services.h"
#include "tests/support/position.h"

namespace {

using testing_support::PlacePoles;

int CountHighlighted(const Game& game) {
  return static_cast<int>(std::count_if(game.balls.begin(), game.balls.end(),
                                        [](const Ball& b) { return b.highlighted; }));
}

// Records every window call and frame with the state that matters at that moment: how many
// balls are outlined when a frame is drawn, whether gameOver is set while a message is up.
class RecordingWindow : public RecordingServices, public FrameRenderer {
 public:
  explicit RecordingWindow(Game& game) : game_(game) {}

  std::function<void(std::string_view)> onMessage;  // runs while the box is "open"

  void ShowMessage(std::string_view text) override {
    // The suffix records gameOver at the moment the box opens, which a check after the move could
    // not tell from setting it later.
    Record(notation::Message(text) + (game_.state.gameOver ? " [over]" : ""));
    if (onMessage) onMessage(text);
  }
  // The entry holds the number of outlined balls at drawing time: "frame h4" means a presented
  // frame with a line of four already marked.
  void RenderFrame(bool present) override {
    Record(std::string(present ? "frame" : "draw") + " h" +
           std::to_string(CountHighlighted(game_)) + (caption_ ? " watch" : ""));
  }
  // Switching the caption logs nothing by itself; it shows only as " watch" on the frames drawn
  // while it is on.
  void SetWatchCaption(bool on) override { caption_ = on; }

 private:
  Game& game_;
  bool caption_ = false;
};

class GameSessionTest : public ::testing::Test {
 protected:
  // The order of these members matters: the window refers to the game and the session to both, so
  // each must be built after what it uses and destroyed before it.
  Game game;
  RecordingWindow window{game};
  GameSession session{game, window, window};
  Moves& moves = session.moves();

  // Plays a hex pole string as fresh moves, then forgets what that logged.
  void Play(std::string_view poles) {
    // A digit p stands for column p % 4 and row p / 4, so '5' is (1, 1) and 'a', which is 10, is
    // (2, 2). The players alternate as in a real game, since every digit goes through PlayMove.
    for (char c : poles) {
      const int p = std::stoi(std::string(1, c), nullptr, 16);
      moves.PlayMove(p % 4, p / 4, true);
    }
    window.calls.clear();
  }
  // Ticks call the handler directly and need no running timer, so a test decides exactly how many
  // entries are replayed.
  void Tick(int count) {
    for (int i = 0; i < count; ++i) session.OnWatchTimer();
  }
};

// Player one completes the row y = 0 of level 0 with its fourth ball, on pole 3.
constexpr std::string_view kWinForOne = "0415263";

TEST_F(GameSessionTest, FreshMoveOnFullPoleEmptiesHistoryAndPlaysNothing) {
  ASSERT_TRUE(PlacePoles(game, "0000"));
  // The history is filled by hand so that emptying it is visible. A fresh move drops it even when
  // the pole is full and no ball is placed.
  game.redoStack = {{1, 1}, {2, 2}};
  const Board before = game.board;

  moves.PlayMove(0, 0, true);

  EXPECT_EQ(game.board, before);
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_EQ(game.state.moveCount, 4);
  EXPECT_TRUE(game.redoStack.empty());
  EXPECT_EQ(window.calls, (std::vector<std::string>{"redo off"}));
}

TEST_F(GameSessionTest, ReplayedMoveOnFullPoleKeepsHistoryAndRedoItem) {
  ASSERT_TRUE(PlacePoles(game, "0000"));
  game.redoStack = {{1, 1}};
  // With false the move counts as a replay, which must leave the remaining entries alone: they are
  // what the replay still has to play.
  moves.PlayMove(0, 0, false);
  EXPECT_EQ(game.redoStack.size(), 1u);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(GameSessionTest, OrdinaryMovePassesTurnThenDrawsThenGreysRedo) {
  moves.PlayMove(2, 1, true);
  EXPECT_EQ(game.board[CellIndex(2, 1, 0)], 1);
  EXPECT_EQ(game.state.currentPlayer, 2);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"frame h0", "redo off"}));
}

TEST_F(GameSessionTest, WinningMoveShowsLineBeforeMessageAndWinnerStaysToMove) {
  // Six moves put player one on poles 0, 1 and 2 and player two on 4, 5 and 6, so pole 3, at (3,
  // 0), is the winning move.
  Play(kWinForOne.substr(0, 6));
  moves.PlayMove(3, 0, true);

  // The four balls are outlined before the frame is drawn and the game is over before the box
  // opens; the redo item is greyed only after the box has closed.
  EXPECT_EQ(window.calls, (std::vector<std::string>{
                              "frame h4", "message The Game Has been won [over]", "redo off"}));
  EXPECT_TRUE(game.state.gameOver);
  EXPECT_EQ(game.state.currentPlayer, 1);
  for (int x = 0; x < 4; ++x) EXPECT_TRUE(game.FindBallAt(x, 0, 0)->highlighted) << x;
}

TEST_F(GameSessionTest, UndoAfterWinThenRedoAnnouncesWinAgain) {
  Play(kWinForOne);

  EXPECT_TRUE(moves.UndoMove());
  EXPECT_FALSE(game.state.gameOver);
  EXPECT_EQ(CountHighlighted(game), 0);
  EXPECT_EQ(game.FindBallAt(3, 0, 0), nullptr);
  EXPECT_EQ(game.board[CellIndex(3, 0, 0)], 0);
  // The turn goes to the owner of the ball taken back. The win had left player one to move, so
  // merely swapping players here would give 2.
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_EQ(game.state.moveCount, 6);
  EXPECT_EQ(game.redoStack, (RedoStack{{3, 0}}));
  EXPECT_EQ(window.calls, (std::vector<std::string>{"redo on"}));

  window.calls.clear();
  // The move is played, yet the result is false: it tells whether entries are left to redo, not
  // whether a ball was placed.
  EXPECT_FALSE(moves.RedoMove());
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"frame h4", "message The Game Has been won [over]"}));
  EXPECT_EQ(game.board[CellIndex(3, 0, 0)], 1);
  EXPECT_EQ(game.state.currentPlayer, 1);
}

TEST_F(GameSessionTest, TwoUndosAndTwoRedosRestoreThePosition) {
  Play("05a5");
  const Board board = game.board;

  moves.UndoMove();
  moves.UndoMove();
  // Undo pushes pole 5 first and pole a second, so the back of the stack is the next move to redo.
  EXPECT_EQ(game.redoStack, (RedoStack{{1, 1}, {2, 2}}));  // newest undone on top
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_EQ(game.state.moveCount, 2);

  // One entry remains after the first redo, hence true; the second plays the last entry and
  // already returns false.
  EXPECT_TRUE(moves.RedoMove());
  EXPECT_FALSE(moves.RedoMove());
  EXPECT_FALSE(moves.RedoMove());  // empty history: nothing played
  EXPECT_EQ(game.board, board);
  EXPECT_EQ(game.state.currentPlayer, 1);
  EXPECT_EQ(game.state.moveCount, 4);
  EXPECT_TRUE(game.redoStack.empty());
  // Redo never touches the menu item; only the two undos enabled it.
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "redo on"), 2);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "redo off"), 0);
}

TEST_F(GameSessionTest, UndoTakesBackTheNewestByNumberNotByListOrder) {
  Play("012");
  // Reversing puts the oldest ball where the newest was, so an undo that went by position in the
  // list would remove the wrong one.
  game.balls.reverse();  // the renderer keeps the list in depth order
  moves.UndoMove();
  EXPECT_EQ(game.board[CellIndex(2, 0, 0)], 0);
  EXPECT_EQ(game.board[CellIndex(0, 0, 0)], 1);
  EXPECT_EQ(game.state.currentPlayer, 1);
}

TEST_F(GameSessionTest, UndoWithNothingToTakeBackOnlyClearsOverAndHighlights) {
  // The flag is set on an empty board, so undo clears it before finding that there is no ball to
  // remove.
  game.state.gameOver = true;
  EXPECT_FALSE(moves.UndoMove());
  EXPECT_FALSE(game.state.gameOver);
  EXPECT_TRUE(game.redoStack.empty());
  EXPECT_TRUE(window.calls.empty());

  // A ball whose number is not moveCount is out of undo's reach.
  game.CreateBall(0, 0, 0, 1).highlighted = true;
  game.balls.front().moveNumber = 7;
  EXPECT_FALSE(moves.UndoMove());
  EXPECT_EQ(game.balls.size(), 1u);
  EXPECT_EQ(CountHighlighted(game), 0);
}

TEST_F(GameSessionTest, HistorySurvivesNewGameAndRedoPlaysForPlayerOne) {
  Play("05");
  moves.UndoMove();
  game.NewGame();
  // Player two made this move originally. The entry holds only a pole, so after a new game the
  // ball goes to player one, whose turn it is.
  EXPECT_FALSE(moves.RedoMove());
  EXPECT_EQ(game.board[CellIndex(1, 1, 0)], 1);
  EXPECT_EQ(game.state.currentPlayer, 2);
}

TEST_F(GameSessionTest, WatchReplaysTheGameOneMovePerTickAndRestoresIt) {
  Play("05af3");
  const Board board = game.board;

  session.StartWatchMode();
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"redo on", "redo on", "redo on", "redo on", "redo on",
                                      "timer start 1 2000", "frame h0 watch"}));
  EXPECT_EQ(game.state.moveCount, 0);
  EXPECT_EQ(game.redoStack.back(), (RedoEntry{0, 0}));  // the first move on top

  window.calls.clear();
  // Four of the five entries are played, and the replay stays active because one is left.
  Tick(4);
  EXPECT_EQ(game.state.moveCount, 4);
  EXPECT_TRUE(session.watchActive());
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "message Watch mode over"), 0);

  window.calls.clear();
  Tick(1);
  // The last tick plays its move and draws once more, then stops the timer before the box opens.
  // The caption is off by the final frame, which therefore lacks " watch".
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"frame h0 watch", "frame h0 watch", "timer stop 1",
                                      "message Watch mode over", "frame h0"}));
  EXPECT_EQ(game.board, board);
  EXPECT_EQ(game.state.currentPlayer, 2);
  EXPECT_FALSE(game.state.gameOver);
  EXPECT_FALSE(session.watchActive());
  EXPECT_TRUE(game.redoStack.empty());
}

TEST_F(GameSessionTest, WatchOfWonGameAnnouncesWinThenEndsAndKeepsItWon) {
  Play(kWinForOne);
  session.StartWatchMode();
  EXPECT_FALSE(game.state.gameOver);  // the undos cleared it
  window.calls.clear();

  Tick(7);
  // Only the last six calls are compared: the seventh tick's win, then the end of the replay.
  const std::vector<std::string> tail(window.calls.end() - 6, window.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      "frame h4 watch", "message The Game Has been won [over]", "frame h4 watch",
                      "timer stop 1", "message Watch mode over [over]", "frame h4"}));
  EXPECT_TRUE(game.state.gameOver);
  EXPECT_FALSE(session.watchActive());
}

TEST_F(GameSessionTest, WatchGoesOnWithOlderEntriesAndRestoresGameOverFromBefore) {
  // Older entries below the game's own: pole 3 completes player one's row after the replay.
  ASSERT_TRUE(PlacePoles(game, kWinForOne.substr(0, 6)));
  game.redoStack = {{3, 0}};
  session.StartWatchMode();
  // Six undone moves lie on top of the one older entry, so the game's own moves are replayed
  // first.
  EXPECT_EQ(game.redoStack.size(), 7u);

  Tick(6);
  EXPECT_TRUE(session.watchActive());
  Tick(1);
  EXPECT_FALSE(session.watchActive());
  EXPECT_EQ(game.board[CellIndex(3, 0, 0)], 1);
  // The seventh ball completed the row and announced a win, but the end of the replay puts back
  // the flag saved at its start.
  EXPECT_FALSE(game.state.gameOver);  // it was not over when the replay started
  EXPECT_EQ(
      std::count(window.calls.begin(), window.calls.end(), "message The Game Has been won [over]"),
      1);
}

TEST_F(GameSessionTest, WatchOfEmptyGameEndsOnFirstTick) {
  session.StartWatchMode();
  window.calls.clear();
  // With no entry to play, the tick goes straight to the ending and draws no replay frame first.
  Tick(1);
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"timer stop 1", "message Watch mode over", "frame h0"}));
  EXPECT_FALSE(session.watchActive());
}

TEST_F(GameSessionTest, StopWatchModeOutsideReplayDoesNothing) {
  session.StopWatchMode();
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(GameSessionTest, TickDuringReplayedWinMessageGoesOnWithTheNextEntry) {
  ASSERT_TRUE(PlacePoles(game, kWinForOne));
  game.redoStack = {{2, 2}};  // one older entry left after the winning move
  session.StartWatchMode();
  // Eight entries were stacked: seven from the game and one older. After six ticks the winning
  // move is next, with the older entry below it.
  Tick(6);
  bool ticked = false;
  window.onMessage = [&](std::string_view text) {
    // The flag lets only one nested tick through. That tick runs while the outer one is still
    // inside the winning move, plays the last entry and ends the replay, so the outer tick must
    // not end it again.
    if (text == "The Game Has been won" && !ticked) {
      ticked = true;
      session.OnWatchTimer();
    }
  };

  Tick(1);

  EXPECT_TRUE(ticked);
  EXPECT_EQ(game.state.moveCount, 8);
  EXPECT_EQ(game.board[CellIndex(3, 0, 0)], 1);
  EXPECT_EQ(game.board[CellIndex(3, 0, 1)], 0);  // the winning pole was not replayed twice
  EXPECT_EQ(game.board[CellIndex(2, 2, 0)], 1);  // nor the older entry lost (winner to move)
  EXPECT_TRUE(game.redoStack.empty());
  EXPECT_FALSE(session.watchActive());
  // The message is counted with and without the suffix, so the check is for a single ending,
  // whatever gameOver was at that moment.
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "message Watch mode over [over]") +
                std::count(window.calls.begin(), window.calls.end(), "message Watch mode over"),
            1);
}

TEST_F(GameSessionTest, WatchStartEndsItsUndoLoopWhenNoBallCarriesMoveCount) {
  ASSERT_TRUE(PlacePoles(game, "012"));
  // Undo looks for the ball whose number equals moveCount, so this one can never be found. A loop
  // that waited for moveCount to reach 0 would not end; it has to stop when an undo takes nothing
  // back.
  game.balls.front().moveNumber = 9;  // as a damaged quick-save can leave it
  game.state.moveCount = 3;
  // Balls 3 and 2 are undone; then no ball has number 1 and the loop must stop there.
  session.StartWatchMode();
  EXPECT_TRUE(session.watchActive());
  EXPECT_EQ(game.balls.size(), 1u);
  EXPECT_EQ(game.state.moveCount, 1);
  EXPECT_EQ(game.redoStack, (RedoStack{{2, 0}, {1, 0}}));
}

}  // namespace

namespace {

// Notes what a listener hears in the window's own log, so the two orders show as one.
class LoggingListener : public GameListener {
 public:
  // The listener writes into the window's log by reference, so the window must outlive it.
  explicit LoggingListener(RecordingWindow& window) : window_(window) {}
  void OnBallPlayed(const PlayedBall& ball) override {
    window_.calls.push_back("heard ball " + std::to_string(ball.moveNumber) +
                            (ball.win ? " win" : "") + (ball.fresh ? "" : " replayed"));
  }
  void OnBallTakenBack(const TakenBackBall& ball) override {
    window_.calls.push_back("heard taken back " + std::to_string(ball.moveNumber));
  }
  void OnHistoryEmptied() override { window_.calls.push_back("heard history emptied"); }
  void OnNewGame() override { window_.calls.push_back("heard new game"); }
  void OnReplayStarted() override { window_.calls.push_back("heard replay"); }
  void OnReplayOver() override { window_.calls.push_back("heard replay over"); }

 private:
  RecordingWindow& window_;
};

TEST_F(GameSessionTest, ListenersHearEachReportOnceBeforeTheWindowShowsIt) {
  LoggingListener listener(window);
  session.AddListener(listener);
  // The listener hears these five moves too, but Play clears the log afterwards, so the expected
  // list begins with ball 6.
  Play("04152");
  moves.PlayMove(2, 1, true);
  moves.PlayMove(3, 0, true);  // player one's row y = 0 is complete
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"heard ball 6", "frame h0", "heard history emptied",
                                      "redo off", "heard ball 7 win", "frame h4",
                                      "message The Game Has been won [over]",
                                      "heard history emptied", "redo off"}));

  window.calls.clear();
  session.UndoCommand();
  session.StartWatchMode();
  // The first "redo on" comes from taking ball 7 back and the second from the undo command itself.
  // The replay is announced before its own undos, so a listener can tell those six from a
  // player's.
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{
                "heard taken back 7", "redo on", "redo on", "heard replay", "heard taken back 6",
                "redo on", "heard taken back 5", "redo on", "heard taken back 4", "redo on",
                "heard taken back 3", "redo on", "heard taken back 2", "redo on",
                "heard taken back 1", "redo on", "timer start 1 2000", "frame h0 watch"}));
  window.calls.clear();
  // Stopping before the first tick leaves the board empty. Listeners hear the end after the timer
  // has stopped but before the box opens, so they need not wait for it to be closed.
  session.StopWatchMode();
  session.NewGame();
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"timer stop 1", "heard replay over",
                                      "message Watch mode over", "frame h0", "heard new game"}));
}

}  // namespace
