#pragma once

#include <array>

#include "ports/palette.h"
#include "shell/win32/windows_api.h"

// The pens and brushes of the frame, created once before the main window exists and
// deleted after the message loop, when no surface has them selected any more.
class GdiDrawingObjects {
 public:
  GdiDrawingObjects() = default;
  GdiDrawingObjects(const GdiDrawingObjects&) = delete;
  GdiDrawingObjects& operator=(const GdiDrawingObjects&) = delete;
  ~GdiDrawingObjects() { Release(); }

  void Create();
  // The brushes, then the pens; safe to call twice.
  void Release();

  // The palette's pens and player brushes (ports/palette.h); null for a number it has none
  // for, brush 0 included.
  HPEN Pen(int index) const;
  HBRUSH Brush(int player) const;

 private:
  std::array<HBRUSH, palette::kPlayerBrushes.size()> playerBrushes_{};
  std::array<HPEN, palette::kPens.size()> pens_{};
};
