#pragma once

#include <cstdint>

#include "game/ball.h"
#include "game/board.h"
#include "game/game_observer.h"
#include "game/game_state.h"
#include "game/line_scan.h"
#include "game/redo_stack.h"

// The game model: the board, its balls, the game-wide values, the cursor that win detection
// leaves behind and the history of moves taken back. A fresh Game is the state at program
// start. Coordinates are not range-checked: every caller passes 0 to 3.
struct Game {
  Board board{};
  BallList balls;
  GameState state;
  LineCell lineCursor;     // end cell of the line CheckWin found
  LineCell lineDirection;  // step along the line from lineCursor, set by FindLineDirection
  RedoStack redoStack;

  // Player one to move, an empty board, no balls. Leaves the redo history, the watch values
  // and everything outside the model alone; draws nothing.
  void NewGame();

  // 2 if it is 1, else 1.
  void NextPlayer();

  // Appends a ball for cell (x, y, z) numbered with the raised moveCount. Does not touch the
  // board: DropBall fills the cell, the loader and the debug fill do their own.
  Ball& CreateBall(int x, int y, int z, int player);

  // Fills the lowest empty level of pole (x, y) for player and creates its ball; false and
  // no change when the pole is full.
  bool DropBall(int x, int y, int player);

  // The first ball from the head whose world position is that cell's, or nullptr.
  Ball* FindBallAt(int x, int y, int z);
  const Ball* FindBallAt(int x, int y, int z) const;

  void ClearHighlights();

  // True when some line sums to target (a player's win target); lineCursor then holds the
  // line's end cell. The first line in the fixed scan order is the one reported.
  bool CheckWin(int target);

  // From lineCursor, the first of the 26 directions whose walk covers four cells summing to
  // target; stored in lineDirection. False leaves lineDirection as it was.
  bool FindLineDirection(int target);

  // Marks the balls of the line that FindLineDirection finds from lineCursor. Must follow
  // its CheckWin directly. Other balls keep their marks.
  void HighlightWinningLine(int target);

  // The four cells from lineCursor along lineDirection, for player: the line that
  // HighlightWinningLine just marked.
  WinningLine WinningCells(int player) const;

  int WeightAt(int x, int y, int z) const { return CellWeights[board[CellIndex(x, y, z)]]; }
};
