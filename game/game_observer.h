#pragma once

#include <array>
#include <optional>

#include "game/line_scan.h"

// What a move did, as the game reports it. Cells are (x, y, z), z the level (0 = bottom).

// The four cells of a won line, in the order the win test walks it, and the winner.
struct WinningLine {
  int player = 0;
  std::array<LineCell, 4> cells{};
};

// A ball that fell onto its pole: by a fresh move, or replayed from the redo history.
struct PlayedBall {
  LineCell cell;
  int player = 0;
  int moveNumber = 0;
  bool fresh = true;
  std::optional<WinningLine> win;  // the move won the game: the line is marked, gameOver set
};

// The newest ball, taken back; its player is to move again and its pole is on top of the redo
// history.
struct TakenBackBall {
  LineCell cell;
  int player = 0;
  int moveNumber = 0;
};

// Told what the game did, in the order it happened, once the model shows it. The game calls
// nothing else of the world: the shell words these reports (frames, boxes, the Redo item,
// announcements) and may answer them (a computer replying to a move).
class GameObserver {
 public:
  virtual ~GameObserver() = default;
  // A ball was played; a full pole plays none and reports nothing.
  virtual void OnBallPlayed(const PlayedBall&) {}
  virtual void OnBallTakenBack(const TakenBackBall&) {}
  // A fresh move (a full pole's included) dropped the moves taken back.
  virtual void OnHistoryEmptied() {}
};
