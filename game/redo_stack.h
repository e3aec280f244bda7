#pragma once

#include <cstdint>
#include <vector>

// The pole of a move taken back. Neither level nor player: a redo plays the pole for
// whichever side is to move then.
struct RedoEntry {
  std::int32_t x;
  std::int32_t y;
  friend bool operator==(const RedoEntry&, const RedoEntry&) = default;
};

// Most recently undone move at the back (the top).
using RedoStack = std::vector<RedoEntry>;
