#pragma once

#include <optional>

#include "game/game.h"
#include "ports/drawing_surface.h"
#include "ports/frame_renderer.h"
#include "ports/window_services.h"
#include "view/depth_sort.h"
#include "view/view.h"

// Draws whole frames of the game into the back buffer. The window only ever changes by
// copying the back buffer in a paint; the pens and brushes are the drawing surface's, chosen
// here by number.
class Renderer : public FrameRenderer {
 public:
  Renderer(Game& game, View& view, WindowServices& services);

  // The surface frames are drawn into: the back buffer from its creation, nullptr before it
  // and after its release.
  void SetBackBuffer(DrawingSurface* surface) { backBuffer_ = surface; }

  // In the top left corner.
  void SetWatchCaption(bool on) override { watchCaption_ = on; }

  // A pole (x, y) marked on every frame from the next one, or none: a yellow diamond round the
  // cell its next ball would fall into, over the balls. A full pole shows no mark.
  struct MarkedPole {
    int x;
    int y;
  };
  void SetMarkedPole(std::optional<MarkedPole> pole) { markedPole_ = pole; }
  std::optional<MarkedPole> markedPole() const { return markedPole_; }

  // StepView, then DrawFrame: the background, the wire frame in the colour of the side to
  // move, the balls far to near, the marked pole and the watch caption. Without a back buffer the
  // view still takes its step but nothing is drawn; present asks for a repaint either way.
  void RenderFrame(bool present) override;

  // The view's half of a frame: the pending changes folded in, the balls projected and the
  // game's ball list relinked far to near. Only RenderFrame calls it.
  void StepView();

  // The initial tilt: a quarter turn about the horizontal axis set as the pending turn (in
  // place of any pending one) and a frame drawn without presenting. The first paint shows
  // the initial view with it; CenterView comes back to it from the identity.
  void DrawInitialView();

  // Back to the initial tilted view (zoom dropped, ball size kept); draws without
  // presenting.
  void CenterView();

  // The balls as the last frame projected them, far to near; good until a ball is taken away.
  const BallPictures& ballPictures() const { return pictures_; }

 private:
  void DrawFrame(DrawingSurface& surface);
  void DrawScene(DrawingSurface& surface);
  void DrawBalls(DrawingSurface& surface);
  void DrawMarkedPole(DrawingSurface& surface);
  void RelinkBallsAsPictured();

  Game& game_;
  View& view_;
  WindowServices& services_;
  DrawingSurface* backBuffer_ = nullptr;
  BallPictures pictures_;
  bool watchCaption_ = false;
  std::optional<MarkedPole> markedPole_;
};
