#pragma once

// A frame has two halves, always taken together and in this order:
// 1. the view's step: the pending turn and zoom are folded into the view matrix and every
//    ball is projected for it; the game's ball list is relinked far to near. Picking a pole
//    reads the view matrix this step leaves, so a click means the picture last shown (or
//    about to be). The step changes the list's order, which the notation's state block
//    shows and which decides which of two balls in one cell (the debug fill's) a search
//    finds first.
// 2. the drawing: the whole picture into the back buffer, when there is one, and a repaint
//    requested when present is true.
// Every change the window should show ends with RenderFrame; a frame drawn "again" right
// after another is not redundant: it also takes the view one step further and reverses the
// order of balls of equal depth.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void RenderFrame(bool present) = 0;
  // The caption "Watch Mode" on every frame from the next one while it is on.
  virtual void SetWatchCaption(bool on) = 0;
};
