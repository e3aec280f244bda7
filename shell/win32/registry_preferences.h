#pragma once

#include "shell/computer_choices.h"

// The player's choices in the user's registry: HKEY_CURRENT_USER\Software\QUB, the string
// value "Computer".
class RegistryPreferences final : public PreferenceStore {
 public:
  std::optional<std::string> Read() override;
  void Write(std::string_view text) override;
};
