#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shell/resources/menu_table.h"

// The keyboard mode of a Windows menu bar, for every window that draws its own bar or has
// to steer its toolkit's. Alt pressed and released alone, or F10, selects the bar's first
// title; Left and Right move along the bar, Down, Up or Enter open the selected menu with
// its first item highlighted, and a title's access letter opens that one. In an open menu
// Up and Down move (round the end), Left and Right open the next menu, Enter or an item's
// access letter chooses, Esc closes it and leaves its title selected. Esc on the bar, Alt
// alone and F10 leave the mode; so does a click anywhere else. Alt with a character is an
// accelerator of the table, else opens the menu with that access letter. A greyed item
// chooses nothing and leaves its menu open.
class MenuKeyboard {
 public:
  enum class Key { kLeft, kRight, kUp, kDown, kEnter, kEscape, kF10, kOther };

  // What the bar shows: the title selected (-1 none), whether its menu is open, and the
  // item highlighted in it (-1 none, as when a click opened it).
  struct State {
    int title = -1;
    bool open = false;
    int item = -1;
    friend bool operator==(const State&, const State&) = default;
  };

  // The command of a chosen item or an accelerator, as the window procedure gets it.
  struct Command {
    int id = 0;
    bool accelerator = false;
    friend bool operator==(const Command&, const Command&) = default;
  };

  // Whether the bar took the input, and the command it chose.
  struct Outcome {
    bool taken = false;
    std::optional<Command> command;
  };

  explicit MenuKeyboard(std::span<const res::MenuPopup> menu = res::kMainMenuItems,
                        std::span<const res::Accelerator> accelerators = res::kAcceleratorTable);

  const State& state() const { return state_; }
  // The bar has the keyboard: keys go to it, not to the window.
  bool active() const { return state_.title >= 0; }
  void SetItemEnabled(int commandId, bool enabled);

  // A key without Alt; character is what it types (0: none). Not taken while inactive,
  // except F10.
  Outcome KeyDown(Key key, char character = 0);
  // Alt held with a key that types character. Always taken: such keys are the system's.
  Outcome AltCharacter(char character);
  void AltDown(bool repeat);
  // Alt let go: taken when nothing else came since it went down.
  Outcome AltUp();
  // Anything else the window gets (another key, a click): Alt is no longer alone.
  void OtherInput() { altAlone_ = false; }

  // The pointer, as a window that draws its own bar reports it.
  void PressTitle(int title);
  void EnterTitle(int title);
  void EnterItem(int item);
  Outcome ClickItem(int item);
  // A click off the bar and its menu.
  void PressElsewhere();

  // A toolkit that opens its menus itself says when one opened or closed.
  void MenuShown(int title);
  void MenuHidden(int title);
  void Leave() { state_ = {}; }

 private:
  struct Item {
    char letter;
    int commandId;
    bool enabled = true;
  };
  struct Title {
    char letter;
    std::vector<Item> items;
  };

  int Count() const { return static_cast<int>(titles_.size()); }
  int TitleWithLetter(char character) const;
  void Select(int title) { state_ = {title, false, -1}; }
  void Open(int title, int item);
  void Toggle();
  Outcome Choose(int item);
  Outcome OpenMenuKey(Key key, char character);
  Outcome BarKey(Key key, char character);

  std::vector<Title> titles_;
  std::span<const res::Accelerator> accelerators_;
  State state_;
  bool altAlone_ = false;  // Alt is down and nothing else happened since
};
