#pragma once

#include <algorithm>
#include <string>

#include "game/game.h"

// The first part in which two games differ, or "" when they are the same in every value the
// model holds (balls compared in list order). Shared by the tests and the loader's fuzzer.
inline std::string GameDifference(const Game& a, const Game& b) {
  if (a.board != b.board) return "board";
  auto sameBall = [](const Ball& p, const Ball& q) {
    return p.worldPosition == q.worldPosition && p.player == q.player &&
           p.moveNumber == q.moveNumber && p.highlighted == q.highlighted;
  };
  if (!std::equal(a.balls.begin(), a.balls.end(), b.balls.begin(), b.balls.end(), sameBall)) {
    return "balls";
  }
  if (a.state.currentPlayer != b.state.currentPlayer) return "currentPlayer";
  if (a.state.moveCount != b.state.moveCount) return "moveCount";
  if (a.state.gameOver != b.state.gameOver) return "gameOver";
  if (a.lineCursor != b.lineCursor) return "lineCursor";
  if (a.lineDirection != b.lineDirection) return "lineDirection";
  if (a.redoStack != b.redoStack) return "redoStack";
  return "";
}
