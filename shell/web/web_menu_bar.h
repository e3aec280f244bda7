#pragma once

#include <functional>
#include <utility>

#include "shell/messages.h"
#include "shell/web/page.h"
#include "shell/web/web_events.h"
#include "shell/windows_behaviour/menu_keyboard.h"

// The menu bar the page draws, run as Windows runs a window's bar: the system keys (Alt,
// F10, Alt with a key) and the pointer on the bar go to its keyboard mode, and while the
// bar has the keyboard every key goes to it and a click elsewhere only closes it. A chosen
// item or accelerator reaches the window procedure as its command.
class WebMenuBar {
 public:
  using Dispatch = std::function<void(const Message&)>;

  WebMenuBar(Page& page, Dispatch dispatch) : page_(page), dispatch_(std::move(dispatch)) {}

  // True when the bar took the message, which then goes no further.
  bool Handle(const Message& message);
  void SetItemEnabled(int commandId, bool enabled) { keys_.SetItemEnabled(commandId, enabled); }

 private:
  bool Steer(const std::function<MenuKeyboard::Outcome()>& input);
  bool Pointer(web::MenuPointer action, int index);

  Page& page_;
  Dispatch dispatch_;
  MenuKeyboard keys_;
};
