#pragma once

#include "game/game.h"
#include "ports/frame_renderer.h"
#include "ports/window_services.h"

// The moves of a game on top of the board operations: playing a pole, taking the newest ball
// back, playing an undone pole again, and the watch replay that plays the whole game back
// from an empty board on a window timer. None of them looks at gameOver: the window
// procedure decides whether a move may be made.
inline constexpr int kWatchTimerId = 1;
inline constexpr int kWatchIntervalMs = 2000;

class Moves {
 public:
  Moves(Game& game, WindowServices& window, FrameRenderer& renderer)
      : game_(game), window_(window), renderer_(renderer) {}

  // Plays pole (x, y) for the side to move: on a win the line is marked, the frame shown,
  // gameOver set and the win announced, and the winner stays to move; otherwise the turn
  // passes. A full pole plays nothing. A fresh move (not a replayed one) empties the redo
  // history and greys the Redo item, also when the pole was full.
  void PlayMove(int x, int y, bool fresh);

  // Takes back the ball numbered moveCount and remembers its pole for redo; its player is
  // to move again. Always clears gameOver and the highlights. Draws nothing. False when no
  // ball carries that number (nothing was taken back).
  bool UndoMove();

  // Replays the most recently undone pole; true while entries remain afterwards.
  bool RedoMove();

  // The Redo item follows the history: every move taken back enables it, every fresh move
  // greys it, and so do the three below; nothing else switches it.

  // The Undo Move command: UndoMove, and the Redo item enabled even when there was nothing
  // to take back.
  void UndoCommand();
  // The Redo Move command: RedoMove, and the Redo item greyed once the history runs empty
  // (the R key leaves it as it is).
  void RedoCommand();
  // The first paint: the Redo item greyed whatever the history holds.
  void GreyRedoItem();

  void StartWatchMode();
  void OnWatchTimer();
  void StopWatchMode();

 private:
  Game& game_;
  WindowServices& window_;
  FrameRenderer& renderer_;
};
