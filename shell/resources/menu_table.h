#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/messages.h"

// Menu 109 of the main window, in order. Labels keep the Windows notation: '&' marks the
// access letter and a tab puts the shortcut hint in its own column. The hints N, C, U and R
// are keys the window procedure handles as plain key presses, not accelerators. No item has
// a separator; every item starts enabled.
namespace res {

struct MenuItem {
  std::string_view label;
  int commandId;
};

struct MenuPopup {
  std::string_view label;
  std::span<const MenuItem> items;
};

inline constexpr std::array<MenuItem, 8> kGameMenuItems{{
    {"&New Game\tN", cmd::kNewGame},
    {"&Save Game", cmd::kSaveGame},
    {"&Load Game", cmd::kLoadGame},
    {"&Center View\tC", cmd::kCenterView},
    {"&Undo Move\tU", cmd::kUndoMove},
    {"Redo Move\tR", cmd::kRedoMove},
    {"Watch Mode", cmd::kWatchMode},
    {"E&xit", cmd::kExit},
}};

inline constexpr std::array<MenuItem, 2> kHelpMenuItems{{
    {"&Help...", cmd::kHelp},
    {"&About ...", cmd::kAbout},
}};

inline constexpr std::array<MenuPopup, 2> kMainMenuItems{{
    {"&Game", kGameMenuItems},
    {"&Help", kHelpMenuItems},
}};

// Accelerator table 109: character accelerators with the Alt key.
struct Accelerator {
  char character;
  int commandId;
};
inline constexpr std::array<Accelerator, 2> kAcceleratorTable{{
    {'?', cmd::kAbout},
    {'/', cmd::kAbout},
}};

}  // namespace res
