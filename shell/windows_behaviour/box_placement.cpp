#include "shell/windows_behaviour/box_placement.h"

#include <algorithm>

namespace box_placement {

namespace {

// The start of an extent along one axis: moved back to end within the screen, then forward
// to start within it (that one wins).
int KeptWithin(int start, int extent, int screenStart, int screenExtent) {
  start = std::min(start, screenStart + screenExtent - extent);
  return std::max(start, screenStart);
}

}  // namespace

PixelRect KeptOnScreen(PixelRect box, PixelRect screen) {
  box.x = KeptWithin(box.x, box.width, screen.x, screen.width);
  box.y = KeptWithin(box.y, box.height, screen.y, screen.height);
  return box;
}

PixelRect CentredOver(PixelRect box, PixelRect owner, PixelRect screen) {
  // Halves of odd differences go to the left and the top, as the system's centring does.
  box.x = owner.x + (owner.width - box.width) / 2;
  box.y = owner.y + (owner.height - box.height) / 2;
  return KeptOnScreen(box, screen);
}

}  // namespace box_placement
