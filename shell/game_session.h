#pragma once

#include <functional>
#include <vector>

#include "game/game.h"
#include "game/moves.h"
#include "ports/frame_renderer.h"
#include "ports/window_services.h"
#include "shell/game_listener.h"

inline constexpr int kWatchTimerId = 1;
inline constexpr int kWatchIntervalMs = 2000;

// The game as the window shows it: the moves, worded as the window words them (a frame for
// every ball, the win box, the Redo item following the history), the watch replay on its
// timer, and the listeners that hear every report first.
//
// The Redo item follows the history: every move taken back enables it, every fresh move greys
// it, and so do the Undo and Redo commands and the first paint below; nothing else switches it.
class GameSession final : private GameObserver {
 public:
  GameSession(Game& game, WindowServices& window, FrameRenderer& renderer);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Moves& moves() { return moves_; }

  // Hears every report from now on, after the listeners added before it.
  void AddListener(GameListener& listener) { listeners_.push_back(&listener); }

  // The Undo Move command: UndoMove, and the Redo item enabled even when there was nothing
  // to take back. Once a ball was taken back, another is while another says so (the
  // computer's move of the player's turn).
  void UndoCommand(const std::function<bool()>& another = {});
  // The Redo Move command: RedoMove, and the Redo item greyed once the history runs empty
  // (the R key leaves it as it is). While entries remain, another is replayed while another
  // says so.
  void RedoCommand(const std::function<bool()>& another = {});
  // The first paint: the Redo item greyed whatever the history holds.
  void GreyRedoItem();

  // Player one to move on an empty board (the history and the replay left alone).
  void NewGame();
  // The game was replaced by a loaded one.
  void Loaded();
  // The computer's rule for the ball it is about to play.
  void ComputerChose(ComputerRule rule);

  // Every ball taken back, the timer started, the caption shown: one move a tick.
  void StartWatchMode();
  // One move of the replay; the tick that plays the last one ends it.
  void OnWatchTimer();
  // Ends a running replay: the timer stopped, gameOver as it was when the replay began, the
  // box "Watch mode over". Nothing when no replay runs.
  void StopWatchMode();
  bool watchActive() const { return watchActive_; }

 private:
  void OnBallPlayed(const PlayedBall& ball) override;
  void OnBallTakenBack(const TakenBackBall& ball) override;
  void OnHistoryEmptied() override;

  template <class Report>
  void Tell(Report report) {
    for (GameListener* listener : listeners_) report(*listener);
  }

  Game& game_;
  WindowServices& window_;
  FrameRenderer& renderer_;
  Moves moves_;
  std::vector<GameListener*> listeners_;
  bool watchActive_ = false;
  bool savedGameOver_ = false;  // gameOver when the replay started
};
