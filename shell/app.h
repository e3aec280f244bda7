#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/computer_player.h"
#include "game/game.h"
#include "save/save_store.h"
#include "shell/back_buffer.h"
#include "shell/box_watch.h"
#include "shell/computer_choices.h"
#include "shell/computer_levels.h"
#include "shell/computer_opponent.h"
#include "shell/drag_state.h"
#include "shell/game_listener.h"
#include "shell/game_session.h"
#include "shell/messages.h"
#include "shell/thinker.h"
#include "shell/window_host.h"
#include "view/renderer.h"
#include "view/view.h"

// The program behind its one window. Every window provider calls Startup before its window
// exists, feeds every event of the window to MainWindowProc (the size event of creation and
// the first paint included), runs its loop until PostQuitMessage, and then calls Shutdown.
// Save Game and Load Game keep the game in store: by default QuickSave.sav in the working
// directory at the time of the command. The Computer menu's choices are kept in preferences,
// by default nowhere.
class App {
  WindowHost& host_;  // first: the members below are built on it
  SaveStore& store_;
  PreferenceStore& preferences_;

 public:
  explicit App(WindowHost& host, SaveStore& store = WorkingFolderStore(),
               PreferenceStore& preferences = NoPreferences(), Thinker& thinker = ThinkNow());

  // The desktop's store, QuickSave.sav in the working directory.
  static SaveStore& WorkingFolderStore();
  // A store that keeps no choice.
  static PreferenceStore& NoPreferences();
  // The search levels thinking within the event that asks them.
  static Thinker& ThinkNow();

  // Before the window exists: the scene and an empty game.
  void Startup();

  // The window procedure. nullopt means not handled: the window system's default handling
  // follows (DefWindowProc, or the DefaultWindow); a close request, for one, destroys the
  // window.
  std::optional<std::intptr_t> MainWindowProc(const Message& message);

  // After the message loop: segments and balls gone.
  void Shutdown();

  // A file the user opened from elsewhere (the page's "Open a QuickSave.sav..."), loaded as
  // the Load Game command loads the store's file: the replay ends, the same checks, the same
  // boxes, and a damaged or missing file (nullopt) changes nothing. A file that loads then
  // becomes the store's file, written before the box says so, as a file copied into the
  // working folder would.
  void OpenGameFile(const std::optional<std::vector<std::uint8_t>>& bytes);

  // Hears every report of the game and the session from now on; it must live as long as
  // the App.
  void AddListener(GameListener& listener) { session_.AddListener(listener); }

  const Game& game() const { return game_; }
  const View& view() const { return view_; }
  bool watchActive() const { return session_.watchActive(); }

 private:
  // Tests reach the parts through this, declared in tests/support only.
  friend struct AppTestAccess;

  Game game_;
  View view_;
  Renderer renderer_;
  BackBuffer backBuffer_;
  BoxWatch boxes_;  // the services of the session and the commands
  GameSession session_;
  DragState drag_;
  // Also holds the program's one random source, which the debug fill draws from too.
  ComputerPlayer computer_;
  ComputerLevels levels_;
  ComputerOpponent opponent_;

  std::optional<std::intptr_t> Dispatch(const Message& message);
  void OnPaint();
  void OnKeyDown(std::uintptr_t key);
  // Undo and Redo take a whole turn of the player's back or again: with the computer playing
  // a side, its move and the player's.
  void UndoTurn();
  void RedoTurn();
  std::optional<std::intptr_t> OnCommand(const Message& message);
  // What every command does first: a running replay ends and the highlights go.
  void BeginCommand();
  // Load Game's loading of bytes; keep makes them the store's file once they loaded.
  void LoadGame(const std::optional<std::vector<std::uint8_t>>& bytes, bool keep);
  void OnLeftButtonDown(int x, int y);
  void OnMouseMove(int x, int y);
  void DebugFill();
};
