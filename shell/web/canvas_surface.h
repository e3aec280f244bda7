#pragma once

#include "ports/drawing_surface.h"

// The back buffer on the page: an off-screen canvas of the client area's device pixels,
// drawn with the canvas 2D API in client pixels, so it is sharp at any device pixel ratio.
class CanvasSurface : public DrawingSurface {
 public:
  // Where the page's timing of a frame starts.
  void BeginFrame() override;
  void FillLightGrey(int left, int top, int right, int bottom) override;
  void SelectPen(int pen) override;
  void SelectBrush(int player) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
};
