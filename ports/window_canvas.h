#pragma once

#include "ports/drawing_surface.h"

// The window's side of the back buffer: its client size, the off-screen surface of that size
// and the copy onto the window. The window procedure's BackBuffer decides when; the provider
// knows how.
class WindowCanvas {
 public:
  struct Size {
    int width = 0;
    int height = 0;
  };

  virtual ~WindowCanvas() = default;

  // The client rectangle of the main window (left and top are 0).
  virtual Size ClientSize() = 0;
  // First paint: a back buffer of this size, compatible with the window. The surface stays
  // valid until ReleaseBackBuffer. A size of 0 gives an empty buffer, never a failure.
  virtual DrawingSurface& CreateBackBuffer(int width, int height) = 0;
  // A size change: a new bitmap of this size replaces the old one in the same surface.
  virtual void ResizeBackBuffer(int width, int height) = 0;
  // Within a paint: copies the back buffer's (0, 0, width, height) onto the window at (0, 0).
  virtual void CopyBackBufferToWindow(int width, int height) = 0;
  virtual void ReleaseBackBuffer() = 0;
};
