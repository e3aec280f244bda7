#pragma once

#include "shell/windows_behaviour/pixel_rect.h"

// Where a window or a box goes on the screen: boxes open centred over the game's window, and
// nothing the program places hangs off the screen's work area. Rectangles are outer ones
// (frame included) in screen pixels.
namespace box_placement {

// Moved (not resized) so that it lies within the screen; a rectangle larger than the screen
// keeps its top-left corner on it, where the caption and the menu are.
PixelRect KeptOnScreen(PixelRect box, PixelRect screen);

// Centred over the owner, then kept on the screen.
PixelRect CentredOver(PixelRect box, PixelRect owner, PixelRect screen);

}  // namespace box_placement
