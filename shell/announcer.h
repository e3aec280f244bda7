#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "shell/game_listener.h"

// The session's events as lines a screen reader speaks, one line per event, in the order the
// game reports them: each ball (who, which pole, which level, and for the computer its rule),
// a win with its line, an undo, a redo, a new game, a load, the replay's start, its moves and
// its end. Every window says the same words; each decides how to speak a line.
class Announcer : public GameListener {
 public:
  using Say = std::function<void(const std::string&)>;

  // game is read for what the reports leave out (the side to move after a load, the board).
  Announcer(const Game& game, Say say);

  void OnBallPlayed(const PlayedBall& ball) override;
  void OnBallTakenBack(const TakenBackBall& ball) override;
  void OnHistoryEmptied() override;
  void OnNewGame() override;
  void OnGameLoaded() override;
  void OnReplayStarted() override;
  void OnReplayOver() override;
  void OnComputerRule(ComputerRule rule) override;

  // Whose turn it is, or who has won.
  std::string Turn() const;
  // The whole board, on request (BoardText), with the win the game reported.
  std::vector<std::string> Board() const;
  // The last line said, for a window that shows it as well as speaking it.
  const std::string& lastLine() const { return lastLine_; }

 private:
  void Tell(std::string line);

  const Game& game_;
  Say say_;
  std::optional<ComputerRule> pendingRule_;  // the computer's rule, until its ball
  std::optional<WinningLine> win_;           // the game's last reported win, until undone
  bool replaying_ = false;
  int replayTakeBacks_ = 0;  // the balls the replay's start takes back, which it says once
  std::string lastLine_;
};
