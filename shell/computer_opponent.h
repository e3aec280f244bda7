#pragma once

#include "game/game.h"
#include "shell/box_watch.h"
#include "shell/computer_choices.h"
#include "shell/computer_levels.h"
#include "shell/game_listener.h"
#include "shell/game_session.h"
#include "view/renderer.h"

// The computer's move follows the other side's after this pause, on a timer of its own.
inline constexpr int kComputerTimerId = 2;
inline constexpr int kComputerPauseMs = 500;

// The computer as an opponent: it plays the sides the player chose by itself, at the chosen
// level, and shows a hint of what that level would play. Its choices are the Computer menu's
// and are kept per user.
//
// The computer's turn has come when it plays the side to move, the game is not won, no watch
// replay runs and the board has a free cell. Then the pause starts; its tick plays the move,
// unless a box is open, in which case a later tick does. When the turn goes before the tick
// (the move taken back, a new game, a replay started) the pause is stopped. A search level
// whose thinker answers later plays its answer when it comes, if the game is still where it
// was asked; a hint of such a level shows when its answer comes.
class ComputerOpponent final : public GameListener {
 public:
  ComputerOpponent(Game& game, GameSession& session, BoxWatch& window, Renderer& renderer,
                   ComputerLevels& levels, PreferenceStore& preferences);

  // The first paint: the stored choices read and shown where the menu starts otherwise.
  void Start();
  // The window is gone, its timers with it.
  void Stop() { started_ = false; }

  // A click, a key or a command ends a demonstration game.
  void StopDemonstration();
  // The hint's mark goes with the next input; it is drawn no more from the next frame on.
  // A hint still being thought of is dropped.
  void ClearHint() {
    renderer_.SetMarkedPole(std::nullopt);
    hintTicket_ = 0;
  }

  // Whether the command is one of the Computer menu's choices (the sides and the level),
  // which change the computer and are no input to the game.
  static bool IsChoice(int commandId);
  // The Computer menu's commands; false for any other.
  bool OnCommand(int commandId);
  // A tick of the computer's timer.
  void OnTimer();
  // A thinker's answer (shell/thinker.h): the pole, -1 for none, and the question's ticket.
  void OnThought(int pole, int ticket);
  // After every event: the pause started when the computer's turn has come, stopped when it
  // has gone.
  void Reconsider();

  // Whether the computer plays the side to move: a turn of the player's is then two plies.
  bool PlaysSideToMove() const { return choices_.Plays(game_.state.currentPlayer); }
  const ComputerChoices& choices() const { return choices_; }

 private:
  // Whatever changes the game makes a hint and an answer still to come stale.
  void OnBallPlayed(const PlayedBall&) override { Forget(); }
  void OnBallTakenBack(const TakenBackBall&) override { Forget(); }
  void OnNewGame() override { Forget(); }
  void OnGameLoaded() override { Forget(); }
  void OnReplayStarted() override { Forget(); }
  void Forget() {
    ClearHint();
    moveTicket_ = 0;
  }

  bool TurnHasCome() const;
  void Move();
  void Play(const LevelMove& move);
  void Hint();
  void ShowHint(const LevelMove& move);
  int NextTicket() { return ++lastTicket_; }
  void SetPlays(int player, bool on);
  void SetLevel(EngineLevel level);
  void StopPause();

  Game& game_;
  GameSession& session_;
  BoxWatch& window_;
  Renderer& renderer_;
  ComputerLevels& levels_;
  PreferenceStore& preferences_;
  ComputerChoices choices_;
  bool started_ = false;
  bool pausing_ = false;  // the computer's timer runs
  // The tickets of the questions whose answers are awaited, 0 for none.
  int moveTicket_ = 0;
  int hintTicket_ = 0;
  int lastTicket_ = 0;
};
