#pragma once

#include "game/game.h"
#include "recording_window.h"
#include "view/renderer.h"
#include "view/view.h"

namespace view_testing {

// The program's view side as start-up leaves it: scene built, drawing objects made, a new
// game, the window not yet painted. Paint() delivers a paint event of the given client size.
struct StartedWindow {
  Game game;
  View view;
  RecordingServices services;
  RecordingCanvas canvas;
  Renderer renderer{game, view, services, canvas};

  StartedWindow() {
    view.BuildScene();
    renderer.CreateDrawingObjects();
    game.NewGame();
  }

  void Paint(int width = 400, int height = 400) {
    canvas.client = {width, height};
    renderer.PresentFrame();
  }

  const Lines& Frame() const { return canvas.surface.lastFrame(); }
};

}  // namespace view_testing
