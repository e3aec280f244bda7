#include "game/moves.h"

#include <algorithm>

void Moves::PlayMove(int x, int y, bool fresh) {
  GameState& state = game_.state;
  const int player = state.currentPlayer;
  if (game_.DropBall(x, y, player)) {
    PlayedBall played{.cell = {x, y, 0},
                      .player = player,
                      .moveNumber = state.moveCount,
                      .fresh = fresh,
                      .win = std::nullopt};
    for (int z = kLevels - 1; z >= 0; --z) {
      if (game_.board[CellIndex(x, y, z)] != 0) {
        played.cell.z = z;
        break;
      }
    }
    const int target = WinTarget(player);
    if (game_.CheckWin(target)) {
      game_.HighlightWinningLine(target);
      state.gameOver = true;
      played.win = game_.WinningCells(player);
    } else {
      game_.NextPlayer();
    }
    observer_.OnBallPlayed(played);
  }
  if (fresh) {
    game_.redoStack.clear();
    observer_.OnHistoryEmptied();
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
  const TakenBackBall taken{
      .cell = {cell.x, cell.y, cell.z}, .player = newest->player, .moveNumber = newest->moveNumber};
  game_.redoStack.push_back(RedoEntry{cell.x, cell.y});
  game_.board[CellIndex(cell.x, cell.y, cell.z)] = 0;
  state.currentPlayer = newest->player;
  game_.balls.erase(newest);
  state.moveCount -= 1;
  observer_.OnBallTakenBack(taken);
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

void Moves::UndoAll() {
  // Every ball is numbered as it is created and the loader takes only the numbers 1 to n,
  // each once, so each undo finds its ball; UndoMove's result only keeps the loop finite.
  while (game_.state.moveCount > 0 && UndoMove()) {
  }
}
