/*
 * Feeds key and pointer messages to the menu's keyboard mode and turns what it decides into page
 * updates and commands. Handle sorts the messages, and those that can change the bar or choose a
 * command go through Steer, which redraws and dispatches. The return value tells the caller
 * whether the message stops here.
 */
#include "shell/web/web_menu_bar.h"

#include "shell/web/web_events.h"

namespace {

using Key = MenuKeyboard::Key;

Key KeyFor(std::uintptr_t virtualKey) {
  switch (virtualKey) {
    case vk::kLeft:
      return Key::kLeft;
    case vk::kRight:
      return Key::kRight;
    case vk::kUp:
      return Key::kUp;
    case vk::kDown:
      return Key::kDown;
    case vk::kReturn:
      return Key::kEnter;
    case vk::kEscape:
      return Key::kEscape;
    case vk::kF10:
      return Key::kF10;
    default:
      return Key::kOther;
  }
}

// What a letter or digit key types; the virtual-key code of a letter is its capital.
char CharacterFor(std::uintptr_t virtualKey) {
  // Other keys yield 0, meaning no character.
  const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
  const bool digit = virtualKey >= '0' && virtualKey <= '9';
  if (letter) return static_cast<char>(virtualKey - 'A' + 'a');
  return digit ? static_cast<char>(virtualKey) : 0;
}

// Bit 30 of a key message's lParam says the key was already down, which is how Windows marks
// auto-repeat.
constexpr std::intptr_t kRepeatBit = std::intptr_t{1} << 30;

}  // namespace

// The state is copied before the input runs, so the bar is redrawn only on a real change. The
// redraw comes before the dispatch, so a command's handler finds the bar already up to date.
bool WebMenuBar::Steer(const std::function<MenuKeyboard::Outcome()>& input) {
  const MenuKeyboard::State before = keys_.state();
  const MenuKeyboard::Outcome outcome = input();
  if (keys_.state() != before) page_.ShowMenuBar(keys_.state());
  if (outcome.command) {
    // As in WM_COMMAND, the high word is 1 for an accelerator and 0 for a menu item: an
    // accelerator with id 104 gives 65536 + 104 = 65640.
    const std::uintptr_t source = outcome.command->accelerator ? 1 : 0;
    dispatch_({msg::kCommand, source << 16 | static_cast<std::uintptr_t>(outcome.command->id), 0});
  }
  return outcome.taken;
}

bool WebMenuBar::Handle(const Message& message) {
  switch (message.id) {
    case msg::kSysKeyDown:
      if (message.wParam == vk::kMenu) {
        keys_.AltDown((message.lParam & kRepeatBit) != 0);
      } else if (message.wParam == vk::kF10) {
        Steer([this] { return keys_.KeyDown(Key::kF10); });
      } else {
        // Another system key still counts as input between Alt going down and coming up, so the
        // mode has to hear of it.
        keys_.OtherInput();
      }
      return true;
    case msg::kSysKeyUp:
      if (message.wParam == vk::kMenu) Steer([this] { return keys_.AltUp(); });
      return true;
    case msg::kSysChar:
      Steer([this, &message] { return keys_.AltCharacter(static_cast<char>(message.wParam)); });
      return true;
    case msg::kKeyDown:
      // The window's own keys (F10 among them, should it come so) while the bar is idle.
      if (!keys_.active()) {
        keys_.OtherInput();
        return false;
      }
      return Steer([this, &message] {
        return keys_.KeyDown(KeyFor(message.wParam), CharacterFor(message.wParam));
      });
    case msg::kLButtonDown:
    case msg::kRButtonDown:
      // With the bar idle the click belongs to the window; otherwise it is used up by closing the
      // menu.
      if (!keys_.active()) {
        keys_.OtherInput();
        return false;
      }
      Steer([this] {
        keys_.PressElsewhere();
        return MenuKeyboard::Outcome{true, {}};
      });
      return true;
    case web::kMenuPointer:
      return Pointer(static_cast<web::MenuPointer>(message.wParam),
                     static_cast<int>(message.lParam));
    default:
      return false;
  }
}

// Only a click on an item can yield a command. The result is true even then, so pointer events on
// the bar never reach the window.
bool WebMenuBar::Pointer(web::MenuPointer action, int index) {
  Steer([this, action, index] {
    switch (action) {
      case web::MenuPointer::kPressTitle:
        keys_.PressTitle(index);
        break;
      case web::MenuPointer::kEnterTitle:
        keys_.EnterTitle(index);
        break;
      case web::MenuPointer::kEnterItem:
        keys_.EnterItem(index);
        break;
      case web::MenuPointer::kClickItem:
        return keys_.ClickItem(index);
      case web::MenuPointer::kPressElsewhere:
        keys_.PressElsewhere();
        break;
    }
    return MenuKeyboard::Outcome{true, {}};
  });
  return true;
}
