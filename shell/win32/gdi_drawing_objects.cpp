#include "shell/win32/gdi_drawing_objects.h"

#include "ports/drawing_surface.h"

void GdiDrawingObjects::Create() {
  playerBrushes_[0] = nullptr;
  playerBrushes_[1] = CreateSolidBrush(0x0000FF);
  playerBrushes_[2] = CreateSolidBrush(kPlayerColours[2]);
  for (int i = 0; i < 3; ++i) playerPens_[i] = CreatePen(PS_SOLID, 1, kPlayerColours[i]);
  highlightPen_ = CreatePen(PS_SOLID, 2, kHighlightColour);
}

void GdiDrawingObjects::Release() {
  auto remove = [](auto& handle) {
    if (handle) DeleteObject(handle);
    handle = nullptr;
  };
  remove(playerBrushes_[1]);
  remove(playerBrushes_[2]);
  for (HPEN& pen : playerPens_) remove(pen);
  remove(highlightPen_);
}

HPEN GdiDrawingObjects::Pen(int index) const {
  if (index == DrawingSurface::kHighlightPen) return highlightPen_;
  if (index < 0 || index > 2) return nullptr;
  return playerPens_[index];
}

HBRUSH GdiDrawingObjects::Brush(int player) const {
  if (player < 1 || player > 2) return nullptr;
  return playerBrushes_[player];
}
