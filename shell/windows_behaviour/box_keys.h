#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "shell/messages.h"

// The keys that end a box, as Windows' own boxes take them, for the windows that draw their
// boxes themselves. A message box has only OK: Enter, Esc and Space all close it. A dialog
// takes Enter as OK and Esc as Cancel (dialog_result.h says what each command does).
inline constexpr std::array kMessageBoxEndKeys{vk::kReturn, vk::kEscape, vk::kSpace};

struct DialogKey {
  std::uint32_t key;
  int commandId;
};

inline constexpr std::array kDialogKeys{DialogKey{vk::kReturn, dlg::kOk},
                                        DialogKey{vk::kEscape, dlg::kCancel}};

// The dialog command of a key pressed without Shift, Ctrl or Alt, if it has one.
constexpr std::optional<int> DialogCommandForKey(std::uint32_t key) {
  for (const DialogKey& dialogKey : kDialogKeys) {
    if (dialogKey.key == key) return dialogKey.commandId;
  }
  return std::nullopt;
}
