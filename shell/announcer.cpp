#include "shell/announcer.h"

#include <utility>

#include "shell/board_text.h"

namespace {

std::string Played(const PlayedBall& ball) {
  return PlayerName(ball.player) + " plays " + PoleName(ball.cell.x, ball.cell.y) + ", level " +
         std::to_string(ball.cell.z + 1);
}

std::string NextTurn(int player) {
  return PlayerName(player == 1 ? 2 : 1) + " to move";
}

}  // namespace

Announcer::Announcer(const Game& game, Say say) : game_(game), say_(std::move(say)) {}

void Announcer::Tell(std::string line) {
  lastLine_ = std::move(line);
  say_(lastLine_);
}

void Announcer::OnComputerRule(ComputerRule rule) {
  pendingRule_ = rule;
}

void Announcer::OnBallPlayed(const PlayedBall& ball) {
  std::string line;
  if (!ball.fresh) {
    line = (replaying_ ? "Replay move " + std::to_string(ball.moveNumber) + ": " : "Redo: ") +
           Played(ball);
  } else if (pendingRule_) {
    line = "Computer (" + std::string(StatusText(*pendingRule_)) + "): " + Played(ball);
  } else {
    line = Played(ball);
  }
  pendingRule_.reset();
  if (!ball.win && (ball.fresh || !replaying_)) line += ". " + NextTurn(ball.player);
  Tell(line + ".");
  if (ball.win) {
    win_ = ball.win;
    Tell(WinText(*ball.win) + ".");
  }
}

void Announcer::OnBallTakenBack(const TakenBackBall& ball) {
  win_.reset();
  pendingRule_.reset();
  // Watch mode takes the whole game back before it replays it: its start says so once.
  if (replayTakeBacks_ > 0) {
    --replayTakeBacks_;
    return;
  }
  Tell("Undo: " + PlayerName(ball.player) + "'s ball taken from " + CellName(ball.cell) + ". " +
       PlayerName(ball.player) + " to move.");
}

// Every fresh move ends here, a full pole's too, which plays no ball: the computer's rule
// never carries over to the next ball.
void Announcer::OnHistoryEmptied() {
  pendingRule_.reset();
}

// Told before the board is emptied: a new game always starts with player 1.
void Announcer::OnNewGame() {
  win_.reset();
  pendingRule_.reset();
  Tell("New game. " + PlayerName(1) + " to move.");
}

void Announcer::OnGameLoaded() {
  win_.reset();
  pendingRule_.reset();
  const int balls = game_.state.moveCount;
  Tell("Game loaded: " + std::to_string(balls) + (balls == 1 ? " ball. " : " balls. ") + Turn() +
       ".");
}

// Told before the replay takes every ball back.
void Announcer::OnReplayStarted() {
  replaying_ = true;
  replayTakeBacks_ = game_.state.moveCount;
  Tell("Watch mode: the game replays from an empty board.");
}

void Announcer::OnReplayOver() {
  replaying_ = false;
  replayTakeBacks_ = 0;
  Tell("Watch mode over. " + Turn() + ".");
}

std::string Announcer::Turn() const {
  std::optional<WinningLine> win = win_;
  if (game_.state.gameOver && !win) win = FindCompleteLine(game_.board);
  return TurnText(game_, win);
}

std::vector<std::string> Announcer::Board() const {
  return BoardText(game_, win_);
}
