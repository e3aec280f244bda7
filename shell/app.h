#pragma once

#include <cstdint>
#include <optional>

#include "ai/computer_player.h"
#include "game/game.h"
#include "game/moves.h"
#include "save/save_store.h"
#include "shell/back_buffer.h"
#include "shell/drag_state.h"
#include "shell/messages.h"
#include "shell/window_host.h"
#include "view/renderer.h"
#include "view/view.h"

// The program behind its one window. Every window provider calls Startup before its window
// exists, feeds every event of the window to MainWindowProc (the size event of creation and
// the first paint included), runs its loop until PostQuitMessage, and then calls Shutdown.
// Save Game and Load Game keep the game in store: by default QuickSave.sav in the working
// directory at the time of the command.
class App {
 private:
  WindowHost& host_;  // first: the members below are built on it
  SaveStore& store_;

 public:
  explicit App(WindowHost& host, SaveStore& store = WorkingFolderStore());

  // The desktop's store, QuickSave.sav in the working directory.
  static SaveStore& WorkingFolderStore();

  // Before the window exists: the scene and an empty game.
  void Startup();

  // The window procedure. nullopt means not handled: the window system's default handling
  // follows (DefWindowProc, or the DefaultWindow); a close request, for one, destroys the
  // window.
  std::optional<std::intptr_t> MainWindowProc(const Message& message);

  // After the message loop: segments and balls gone.
  void Shutdown();

  Game game;
  View view;
  Renderer renderer;
  BackBuffer backBuffer;
  Moves moves;
  DragState drag;
  // Also holds the program's one random source, which the debug fill draws from too.
  ComputerPlayer computer;

 private:
  void OnPaint();
  void OnKeyDown(std::uintptr_t key);
  std::optional<std::intptr_t> OnCommand(const Message& message);
  void OnLeftButtonDown(int x, int y);
  void OnMouseMove(int x, int y);
  void DebugFill();
};
