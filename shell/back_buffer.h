#pragma once

#include "ports/drawing_surface.h"
#include "ports/window_canvas.h"
#include "view/renderer.h"
#include "view/view.h"

// The back buffer's life cycle over the window's canvas: created at the first paint, resized
// with the client area, released with the window; every paint copies it whole onto the
// window. The view takes each client size; the renderer draws into the buffer while it exists.
class BackBuffer {
 public:
  BackBuffer(WindowCanvas& canvas, View& view, Renderer& renderer)
      : canvas_(canvas), view_(view), renderer_(renderer) {}

  // True until Create; a released buffer is not made again.
  bool firstPaintPending() const { return firstPaintPending_; }

  // A buffer of the client size, filled light grey, given to the renderer.
  void Create();
  // Copies the whole buffer onto the window; nothing once it is released.
  void CopyToWindow();
  // The size event: the view takes the new client size; once the buffer exists, it is
  // resized and the frame drawn for the new size without presenting (the size change
  // repaints).
  void Resize();
  // The destroy event.
  void Release();

 private:
  WindowCanvas& canvas_;
  View& view_;
  Renderer& renderer_;
  DrawingSurface* surface_ = nullptr;  // the canvas's, from Create to Release
  bool firstPaintPending_ = true;
};
