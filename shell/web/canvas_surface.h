#pragma once

#include "ports/drawing_surface.h"

// The back buffer on the page: an off-screen canvas of the client area's device pixels,
// drawn with the canvas 2D API in client pixels, so it is sharp at any device pixel ratio.
// The geometry is decided here, as for every window's back buffer
// (shell/windows_behaviour/clipping.h): the page is handed lines already clipped to the buffer and
// ellipses it can draw as they are.
class CanvasSurface : public DrawingSurface {
 public:
  // Hands the page the palette.
  CanvasSurface();

  // The client size the canvas stands for.
  void Resize(int width, int height);

  // Where the page's timing of a frame starts.
  void BeginFrame() override;
  void FillLightGrey(int left, int top, int right, int bottom) override;
  void SelectPen(int pen) override;
  void SelectBrush(int player) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;

 private:
  int width_ = 0;
  int height_ = 0;
  int penWidth_ = 1;
  int x_ = 0;  // the current position
  int y_ = 0;
};
