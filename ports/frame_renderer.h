#pragma once

// Draws a whole frame of the current game into the back buffer and, when present is true,
// asks the window for a repaint. Moves and the window procedure draw only through this.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void RenderFrame(bool present) = 0;
};
