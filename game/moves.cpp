#include "game/moves.h"

#include <algorithm>

void Moves::PlayMove(int x, int y, bool fresh) {
  GameState& state = game_.state;
  if (game_.DropBall(x, y, state.currentPlayer)) {
    const int target = WinTarget(state.currentPlayer);
    if (game_.CheckWin(target)) {
      game_.HighlightWinningLine(target);
      renderer_.RenderFrame(true);
      state.gameOver = true;
      window_.ShowMessage("The Game Has been won");
    } else {
      game_.NextPlayer();
      renderer_.RenderFrame(true);
    }
  }
  if (fresh) {
    game_.redoStack.clear();
    window_.SetRedoItemEnabled(false);
  }
}

bool Moves::UndoMove() {
  GameState& state = game_.state;
  state.gameOver = false;
  game_.ClearHighlights();
  auto newest = std::find_if(game_.balls.begin(), game_.balls.end(),
                             [&](const Ball& ball) { return ball.moveNumber == state.moveCount; });
  if (newest == game_.balls.end()) return false;
  const BallCell cell = CellOfBall(*newest);
  game_.redoStack.push_back(RedoEntry{cell.x, cell.y});
  window_.SetRedoItemEnabled(true);
  game_.board[CellIndex(cell.x, cell.y, cell.z)] = 0;
  state.currentPlayer = newest->player;
  game_.balls.erase(newest);
  state.moveCount -= 1;
  return true;
}

bool Moves::RedoMove() {
  if (game_.redoStack.empty()) return false;
  // Off the stack before it is played: a watch tick that arrives while this move's win
  // message is open then goes on with the next entry instead of replaying this one again.
  const RedoEntry entry = game_.redoStack.back();
  game_.redoStack.pop_back();
  PlayMove(entry.x, entry.y, false);
  return !game_.redoStack.empty();
}

void Moves::UndoCommand() {
  UndoMove();
  window_.SetRedoItemEnabled(true);
}

void Moves::RedoCommand() {
  if (!RedoMove()) window_.SetRedoItemEnabled(false);
}

void Moves::GreyRedoItem() {
  window_.SetRedoItemEnabled(false);
}

void Moves::StartWatchMode() {
  GameState& state = game_.state;
  state.savedGameOver = state.gameOver;
  // Every ball is numbered as it is created and the loader takes only the numbers 1 to n,
  // each once, so each undo finds its ball; UndoMove's result only keeps the loop finite.
  while (state.moveCount > 0 && UndoMove()) {
  }
  window_.StartTimer(kWatchTimerId, kWatchIntervalMs);
  state.watchActive = true;
  renderer_.RenderFrame(true);
}

void Moves::OnWatchTimer() {
  if (!game_.redoStack.empty()) {
    RedoMove();
    renderer_.RenderFrame(true);
    if (!game_.redoStack.empty()) return;
  }
  StopWatchMode();
}

void Moves::StopWatchMode() {
  GameState& state = game_.state;
  if (!state.watchActive) return;
  window_.StopTimer(kWatchTimerId);
  state.gameOver = state.savedGameOver;
  state.watchActive = false;
  window_.ShowMessage("Watch mode over");
  renderer_.RenderFrame(true);
}
