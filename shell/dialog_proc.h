#pragma once

#include <optional>

// The About and Help boxes share one rule: command 1 (OK: Enter, the Done button) and
// command 2 (Cancel: Esc, the close box) end the dialog with that id as its result; every
// other command leaves it open.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

constexpr std::optional<int> DialogResultForCommand(int commandId) {
  if (commandId == kDialogOk || commandId == kDialogCancel) return commandId;
  return std::nullopt;
}
