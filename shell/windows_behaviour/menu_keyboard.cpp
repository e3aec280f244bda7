/*
 * Turns key, Alt and pointer events into a bar selection, an open menu, a highlighted item and at
 * last a command id. The constructor copies access letters and command ids out of the menu table,
 * and the handlers work on that copy. KeyDown hands a key to BarKey or OpenMenuKey by whether
 * state_ has a menu open, and Choose turns an item into a command. AltDown sets altAlone_, which
 * keys and presses clear, so AltUp toggles the bar only after a lone Alt.
 */
#include "shell/windows_behaviour/menu_keyboard.h"

#include <cctype>
#include <string_view>

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The letter after the '&' of a label, lower-case; 0 when it has none.
char AccessLetter(std::string_view label) {
  const std::size_t at = label.find('&');
  // A label that ends in '&' counts as having no letter; "&File" gives 'f'.
  if (at == std::string_view::npos || at + 1 >= label.size()) return 0;
  return Lower(label[at + 1]);
}

}  // namespace

// The accelerators stay a view, so their table must outlive this object.
MenuKeyboard::MenuKeyboard(std::span<const res::MenuPopup> menu,
                           std::span<const res::Accelerator> accelerators)
    : accelerators_(accelerators) {
  for (const res::MenuPopup& popup : menu) {
    Title& title = titles_.emplace_back(Title{AccessLetter(popup.label), {}});
    for (const res::MenuItem& item : popup.items) {
      title.items.push_back({AccessLetter(item.label), item.commandId});
    }
  }
}

void MenuKeyboard::SetItemEnabled(int commandId, bool enabled) {
  for (Title& title : titles_) {
    for (Item& item : title.items) {
      if (item.commandId == commandId) item.enabled = enabled;
    }
  }
}

int MenuKeyboard::TitleWithLetter(char character) const {
  // 0 also marks a title without a letter, so a key that types nothing would otherwise match one.
  if (character == 0) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (titles_[i].letter == Lower(character)) return i;
  }
  return -1;
}

void MenuKeyboard::Open(int title, int item) {
  const int items = static_cast<int>(titles_[title].items.size());
  // An empty menu opens with no highlight: item 0 is not below 0 items, so it becomes -1.
  state_ = {title, true, item < items ? item : -1};
}

void MenuKeyboard::Toggle() {
  if (active()) {
    Leave();
  } else if (Count() > 0) {
    Select(0);
  }
}

MenuKeyboard::Outcome MenuKeyboard::Choose(int item) {
  if (!state_.open || item < 0) return {true, {}};
  const std::vector<Item>& items = titles_[state_.title].items;
  if (item >= static_cast<int>(items.size()) || !items[item].enabled) return {true, {}};
  // Leave resets state_.title to -1; items was bound before that and still refers to the menu.
  Leave();
  return {true, Command{items[item].commandId, false}};
}

MenuKeyboard::Outcome MenuKeyboard::KeyDown(Key key, char character) {
  altAlone_ = false;
  if (key == Key::kF10) {
    Toggle();
    return {true, {}};
  }
  // Past this point a title is selected, so Count() is at least 1 and the remainders by it are
  // defined.
  if (!active()) return {};
  return state_.open ? OpenMenuKey(key, character) : BarKey(key, character);
}

MenuKeyboard::Outcome MenuKeyboard::BarKey(Key key, char character) {
  const int title = state_.title;
  switch (key) {
    case Key::kLeft:
      // Adding Count() keeps the remainder from going negative: with 5 titles, Left from 0 gives 4
      // % 5 = 4.
      Select((title + Count() - 1) % Count());
      break;
    case Key::kRight:
      Select((title + 1) % Count());
      break;
    case Key::kUp:
    case Key::kDown:
    case Key::kEnter:
      Open(title, 0);
      break;
    case Key::kEscape:
      Leave();
      break;
    default:
      // Any other key does nothing while the bar has the keyboard.
      if (const int lettered = TitleWithLetter(character); lettered >= 0) Open(lettered, 0);
      break;
  }
  return {true, {}};
}

MenuKeyboard::Outcome MenuKeyboard::OpenMenuKey(Key key, char character) {
  const int title = state_.title;
  const int items = static_cast<int>(titles_[title].items.size());
  switch (key) {
    case Key::kEscape:
      Select(title);
      break;
    case Key::kDown:
      // With no highlight, -1 + 1 gives the first item.
      if (items > 0) state_.item = (state_.item + 1) % items;
      break;
    case Key::kUp:
      // From no highlight (a menu opened by a click), Up goes to the last item.
      if (items > 0) state_.item = (state_.item <= 0 ? items : state_.item) - 1;
      break;
    case Key::kRight:
      Open((title + 1) % Count(), 0);
      break;
    case Key::kLeft:
      Open((title + Count() - 1) % Count(), 0);
      break;
    case Key::kEnter:
      return Choose(state_.item);
    default:
      if (character == 0) break;
      for (int i = 0; i < items; ++i) {
        // The first match decides, even when greyed; later items with that letter are not tried.
        if (titles_[title].items[i].letter == Lower(character)) return Choose(i);
      }
      break;
  }
  return {true, {}};
}

MenuKeyboard::Outcome MenuKeyboard::AltCharacter(char character) {
  altAlone_ = false;
  for (const res::Accelerator& accelerator : accelerators_) {
    if (accelerator.character == character) {
      Leave();
      return {true, Command{accelerator.commandId, true}};
    }
  }
  if (const int title = TitleWithLetter(character); title >= 0) Open(title, 0);
  return {true, {}};
}

void MenuKeyboard::AltDown(bool repeat) {
  // A held Alt repeats; counting repeats would make Alt look alone again after another key.
  if (!repeat) altAlone_ = true;
}

MenuKeyboard::Outcome MenuKeyboard::AltUp() {
  if (!altAlone_) return {};
  altAlone_ = false;
  Toggle();
  return {true, {}};
}

void MenuKeyboard::PressTitle(int title) {
  altAlone_ = false;
  if (title < 0 || title >= Count()) return;
  if (state_.open && state_.title == title) {
    Leave();
  } else {
    Open(title, -1);
  }
}

void MenuKeyboard::EnterTitle(int title) {
  // The title already open is left out, since reopening it would drop its highlight.
  if (state_.open && state_.title != title && title >= 0 && title < Count()) Open(title, -1);
}

void MenuKeyboard::EnterItem(int item) {
  if (state_.open && item >= 0 && item < static_cast<int>(titles_[state_.title].items.size())) {
    state_.item = item;
  }
}

MenuKeyboard::Outcome MenuKeyboard::ClickItem(int item) {
  return Choose(item);
}

void MenuKeyboard::PressElsewhere() {
  altAlone_ = false;
  Leave();
}

void MenuKeyboard::MenuShown(int title) {
  if (title >= 0 && title < Count()) state_ = {title, true, -1};
}

void MenuKeyboard::MenuHidden(int title) {
  // A late close of the old menu must not end the new one: after MenuShown(2), MenuHidden(1)
  // changes nothing.
  if (state_.open && state_.title == title) Leave();
}
