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

// A check item shows a check mark while on; radio items that follow one another are one
// group, of which one shows a bullet (checking it unchecks the rest).
enum class ItemKind { kPlain, kCheck, kRadio };

struct MenuItem {
  std::string_view label;
  int commandId;
  ItemKind kind = ItemKind::kPlain;
  bool checked = false;  // at start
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

// The computer's choices: the sides it plays (both is a demonstration game), its level, and
// a hint of what that level would play.
inline constexpr std::array<MenuItem, 6> kComputerMenuItems{{
    {"Plays Red", cmd::kPlaysRed, ItemKind::kCheck},
    {"Plays Blue", cmd::kPlaysBlue, ItemKind::kCheck},
    {"Classic", cmd::kLevelClassic, ItemKind::kRadio, true},
    {"Strong", cmd::kLevelStrong, ItemKind::kRadio},
    {"Expert", cmd::kLevelExpert, ItemKind::kRadio},
    {"Hint", cmd::kHint},
}};

inline constexpr std::array<MenuPopup, 3> kMainMenuItems{{
    {"&Game", kGameMenuItems},
    {"&Computer", kComputerMenuItems},
    {"&Help", kHelpMenuItems},
}};

// The item of a command, or nullptr.
constexpr const MenuItem* FindMenuItem(int commandId) {
  for (const MenuPopup& popup : kMainMenuItems) {
    for (const MenuItem& item : popup.items) {
      if (item.commandId == commandId) return &item;
    }
  }
  return nullptr;
}

// The radio group of an item: the command ids of its first and last item (an item that is
// not a radio item is a group of its own).
struct RadioGroup {
  int first;
  int last;
};
constexpr RadioGroup RadioGroupOf(int commandId) {
  for (const MenuPopup& popup : kMainMenuItems) {
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
      if (popup.items[i].commandId != commandId) continue;
      if (popup.items[i].kind != ItemKind::kRadio) return {commandId, commandId};
      std::size_t first = i;
      std::size_t last = i;
      while (first > 0 && popup.items[first - 1].kind == ItemKind::kRadio) --first;
      while (last + 1 < popup.items.size() && popup.items[last + 1].kind == ItemKind::kRadio) {
        ++last;
      }
      return {popup.items[first].commandId, popup.items[last].commandId};
    }
  }
  return {commandId, commandId};
}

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
