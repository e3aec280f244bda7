#pragma once

#include <optional>

#include "shell/messages.h"

// The About and Help boxes share one rule, in every provider: command 1 (OK: Enter, the Done
// button) and command 2 (Cancel: Esc, the close box) end the dialog with that id as its
// result; every other command leaves it open.
constexpr std::optional<int> DialogResultForCommand(int commandId) {
  if (commandId == dlg::kOk || commandId == dlg::kCancel) return commandId;
  return std::nullopt;
}
