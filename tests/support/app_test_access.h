#pragma once

#include "shell/app.h"

// The App's parts, for tests that set a game up or look at the view, the buffer or the drag
// directly. The program itself reaches them only through the window procedure.
struct AppTestAccess {
  static Game& game(App& app) { return app.game_; }
  static View& view(App& app) { return app.view_; }
  static Renderer& renderer(App& app) { return app.renderer_; }
  static BackBuffer& backBuffer(App& app) { return app.backBuffer_; }
  static GameSession& session(App& app) { return app.session_; }
  static DragState& drag(App& app) { return app.drag_; }
  static ComputerPlayer& computer(App& app) { return app.computer_; }
};
