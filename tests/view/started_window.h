#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "recording/recording_services.h"
#include "recording/recording_surface.h"
#include "view/renderer.h"
#include "view/view.h"

namespace view_testing {

using Lines = std::vector<std::string>;

// The program's view side as start-up leaves it: scene built, a new game, no back buffer.
// Paint() then does what the first paint does for the view: a recording back buffer of that
// client size, and the initial view drawn into it.
struct StartedWindow {
  Game game;
  View view;
  RecordingServices services;
  RecordingSurface surface;
  Renderer renderer{game, view, services};

  StartedWindow() {
    view.BuildScene();
    game.NewGame();
  }

  void Paint(int width = 400, int height = 400) {
    view.SetClientSize(width, height);
    renderer.SetBackBuffer(&surface);
    renderer.DrawInitialView();
  }

  const Lines& Frame() const { return surface.lastFrame(); }
};

}  // namespace view_testing
