#pragma once

#include "game/game.h"
#include "game/game_observer.h"

// The moves of a game on top of the board operations: playing a pole, taking the newest ball
// back, playing an undone pole again, and taking every ball back for a replay. Each reports
// what it did to the observer once the model shows it, and draws, shows or switches nothing
// itself. None of them looks at gameOver: the window procedure decides whether a move may be
// made.
class Moves {
 public:
  Moves(Game& game, GameObserver& observer) : game_(game), observer_(observer) {}

  // Plays pole (x, y) for the side to move. On a win the line is marked, gameOver set and the
  // winner stays to move; otherwise the turn passes; either way the ball is reported. A full
  // pole plays and reports nothing. A fresh move (not a replayed one) then empties the redo
  // history and reports that, also when the pole was full.
  void PlayMove(int x, int y, bool fresh);

  // Takes back the ball numbered moveCount and remembers its pole for redo; its player is
  // to move again. Always clears gameOver and the highlights. False when no ball carries
  // that number (nothing was taken back, nothing reported).
  bool UndoMove();

  // Replays the most recently undone pole; true while entries remain afterwards.
  bool RedoMove();

  // Takes back every ball, newest first, so that the whole game lies in the redo history with
  // the first move on top.
  void UndoAll();

 private:
  Game& game_;
  GameObserver& observer_;
};
