#pragma once

#include "ai/computer_rule.h"
#include "game/game_observer.h"

// What else of the session a listener hears, beside the game's own reports, each once and in
// the order it happened: whole-game changes the window procedure makes, the watch replay's
// bounds, and the rule behind the computer's next ball. Listeners are told before the window
// shows the change (its frame, its box), so an announcement is not held up by a modal box.
class GameListener : public GameObserver {
 public:
  virtual void OnNewGame() {}
  virtual void OnGameLoaded() {}
  virtual void OnReplayStarted() {}
  virtual void OnReplayOver() {}
  // The computer chose its move by this rule; the ball follows as OnBallPlayed.
  virtual void OnComputerRule(ComputerRule) {}
};
