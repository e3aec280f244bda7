#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ports/drawing_surface.h"

// The colours and pen widths of the back buffer, the same on every surface that paints.
// Colours are 0xRRGGBB.
namespace palette {

struct Pen {
  std::uint32_t colour;
  int width;
};

// By pen number: 0 black (ball outlines), 1 red and 2 blue (the wire frame while that player
// is to move), the highlight yellow and wider.
inline constexpr std::array<Pen, DrawingSurface::kHighlightPen + 1> kPens{{
    {0x000000, 1},
    {0xFF0000, 1},
    {0x0000FF, 1},
    {0xFFFF00, 2},
}};

// By player 1 and 2: the fill of that player's balls.
inline constexpr std::array<std::uint32_t, 2> kPlayerBrushes{0xFF0000, 0x0000FF};

// The light-grey stock brush, the fill of the whole client area.
inline constexpr std::uint32_t kLightGrey = 0xC0C0C0;

// The pen of a pen number; none for a number that names no pen.
constexpr std::optional<Pen> PenFor(int pen) {
  if (pen < 0 || pen >= static_cast<int>(kPens.size())) return std::nullopt;
  return kPens[static_cast<std::size_t>(pen)];
}

// The brush colour of a player; none for brush 0 ("no brush") and any other number.
constexpr std::optional<std::uint32_t> BrushFor(int player) {
  if (player < 1 || player > static_cast<int>(kPlayerBrushes.size())) return std::nullopt;
  return kPlayerBrushes[static_cast<std::size_t>(player - 1)];
}

}  // namespace palette
