/*
 * Builds the palette's brushes and pens once and lends out their handles by number; the lookups
 * ask the palette first, so a number it lacks gives null instead of an array index.
 */
#include "shell/win32/gdi_drawing_objects.h"

namespace {

// A palette colour (0xRRGGBB) as GDI orders it.
COLORREF ColourRef(std::uint32_t rgb) {
  // COLORREF keeps red in the low byte: 0xFF8040 becomes 0x004080FF.
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

void GdiDrawingObjects::Create() {
  for (std::size_t i = 0; i < playerBrushes_.size(); ++i) {
    playerBrushes_[i] = CreateSolidBrush(ColourRef(palette::kPlayerBrushes[i]));
  }
  for (std::size_t i = 0; i < pens_.size(); ++i) {
    pens_[i] = CreatePen(PS_SOLID, palette::kPens[i].width, ColourRef(palette::kPens[i].colour));
  }
}

void GdiDrawingObjects::Release() {
  auto remove = [](auto& handle) {
    if (handle) DeleteObject(handle);
    handle = nullptr;
  };
  for (HBRUSH& brush : playerBrushes_) remove(brush);
  for (HPEN& pen : pens_) remove(pen);
}

HPEN GdiDrawingObjects::Pen(int index) const {
  if (!palette::PenFor(index)) return nullptr;
  return pens_[static_cast<std::size_t>(index)];
}

HBRUSH GdiDrawingObjects::Brush(int player) const {
  if (!palette::BrushFor(player)) return nullptr;
  // Players count from 1, so player 1 has slot 0.
  return playerBrushes_[static_cast<std::size_t>(player - 1)];
}
