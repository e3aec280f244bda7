#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/messages.h"

// The row of keys a window shows where there is no keyboard (a phone's or a tablet's page),
// in order: each sends the very key the keyboard sends. The face is what the key shows
// (UTF-8), the label what it is called (its tooltip and accessible name), the name what
// tests and styles find it by.
namespace res {

struct TouchKey {
  std::string_view name;
  std::string_view face;
  std::string_view label;
  std::uint32_t keyCode;
};

inline constexpr std::array<TouchKey, 9> kTouchKeys{{
    {"computerMove", "A", "Computer move (A)", 'A'},
    {"undo", "\u21b6", "Undo move (U)", 'U'},
    {"redo", "\u21b7", "Redo move (R)", 'R'},
    {"newGame", "N", "New game (N)", 'N'},
    {"centre", "C", "Center view (C)", 'C'},
    {"ballSmaller", "\u2022\u2212", "Smaller balls (Left)", vk::kLeft},
    {"ballLarger", "\u2022+", "Larger balls (Right)", vk::kRight},
    {"zoomIn", "+", "Zoom in (Up)", vk::kUp},
    {"zoomOut", "\u2212", "Zoom out (Down)", vk::kDown},
}};

}  // namespace res
