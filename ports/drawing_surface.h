#pragma once

#include <string_view>

// The back buffer as the renderer draws on it. Coordinates are the integers computed by the
// renderer, passed on unchanged (also inverted or out-of-window boxes).
class DrawingSurface {
 public:
  // Pens 0, 1 and 2 and the highlight pen, and the brushes of players 1 and 2, are the
  // palette's (ports/palette.h).
  static constexpr int kHighlightPen = 3;

  virtual ~DrawingSurface() = default;

  // A new frame begins: what is drawn from here to the next call is that frame. Providers
  // that only paint ignore it; the recording provider starts a new record.
  virtual void BeginFrame() {}

  // Fills the rectangle [left, right) x [top, bottom) with the light-grey stock brush.
  virtual void FillLightGrey(int left, int top, int right, int bottom) = 0;
  virtual void SelectPen(int pen) = 0;
  // Brush 1 red, brush 2 blue: the fill of a player's balls.
  virtual void SelectBrush(int player) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // A circle in the box, outlined with the current pen and filled with the current brush.
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // Text at (x, y) in the surface's default font and colours.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
};
