#pragma once

#include "shell/win32/windows_api.h"

// The pens and brushes of the frame, created once before the main window exists and
// deleted after the message loop, when no surface has them selected any more.
class GdiDrawingObjects {
 public:
  static constexpr COLORREF kPlayerColours[3] = {0x000000, 0x0000FF, 0xFF0000};
  static constexpr COLORREF kHighlightColour = 0x00FFFF;

  GdiDrawingObjects() = default;
  GdiDrawingObjects(const GdiDrawingObjects&) = delete;
  GdiDrawingObjects& operator=(const GdiDrawingObjects&) = delete;
  ~GdiDrawingObjects() { Release(); }

  void Create();
  // Brushes 1 and 2, then pens 0, 1, 2 and the highlight pen; safe to call twice.
  void Release();

  // 0 black, 1 red, 2 blue (width 1); 3 the yellow highlight pen (width 2).
  HPEN Pen(int index) const;
  // 1 red, 2 blue; 0 and anything else is no brush.
  HBRUSH Brush(int player) const;

 private:
  HBRUSH playerBrushes_[3] = {};
  HPEN playerPens_[3] = {};
  HPEN highlightPen_ = nullptr;
};
