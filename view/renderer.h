#pragma once

#include "game/game.h"
#include "ports/drawing_surface.h"
#include "ports/frame_renderer.h"
#include "ports/window_canvas.h"
#include "ports/window_services.h"
#include "view/view.h"

// Draws whole frames of the game into the back buffer and routes the main window's paint,
// size and destroy events to it. The window only ever changes by copying the back buffer
// in a paint; the pens and brushes are the drawing surface's, chosen here by number.
class Renderer : public FrameRenderer {
 public:
  Renderer(Game& game, View& view, WindowServices& services, WindowCanvas& canvas);

  // Start-up, right after the scene is built and before the window exists. The pens and
  // brushes themselves belong to the drawing surface; this marks them as in use.
  void CreateDrawingObjects();

  // Folds the pending view changes in, then draws the background, the wire frame in the
  // colour of the side to move, the balls far to near and the watch caption. present asks
  // for a repaint. Before the first paint (and after the destroy event) there is no back
  // buffer: the view still takes the pending changes and the balls are still projected and
  // sorted, but nothing is drawn.
  void RenderFrame(bool present) override;

  // Back to the initial tilted view (zoom dropped, ball size kept); draws without
  // presenting.
  void CenterView();

  // Far to near; only frames call it.
  void SortBallsByDepth();

  // The paint event: the first one creates the back buffer and draws the initial view;
  // every one copies the whole back buffer onto the window.
  void PresentFrame();
  // The size event: records the new client size; once the back buffer exists, resizes it
  // and draws the frame for the new size without presenting (the size change repaints).
  void ResizeBackBuffer();
  // The destroy event.
  void ReleaseBackBuffer();
  // Shutdown, after the window and its back buffer are gone.
  void ReleaseScene();

  bool firstPaintPending() const { return firstPaintPending_; }
  bool drawingObjectsExist() const { return drawingObjectsExist_; }

 private:
  void CreateBackBuffer();
  void RecordClientSize(WindowCanvas::Size size);
  void DrawScene(DrawingSurface& surface);
  void DrawBalls(DrawingSurface& surface);

  Game& game_;
  View& view_;
  WindowServices& services_;
  WindowCanvas& canvas_;
  DrawingSurface* backBuffer_ = nullptr;  // the canvas's, from the first paint to destroy
  bool firstPaintPending_ = true;
  bool drawingObjectsExist_ = false;
};
