#pragma once

#include <cstdint>

// A right-button drag. The mouse is not captured, so a release outside the window leaves the
// drag running until the button is released over it again.
struct DragState {
  bool dragActive = false;
  std::int32_t dragLastX = 0;  // pointer at the previous press or drag event, client pixels
  std::int32_t dragLastY = 0;
};
