#pragma once

#include "shell/computer_choices.h"

// The player's choices in the user's Qt settings: an INI file of the organisation "QUB" in the
// user's configuration folder (on Linux ~/.config/QUB/qub.ini).
class QtPreferences final : public PreferenceStore {
 public:
  std::optional<std::string> Read() override;
  void Write(std::string_view text) override;
};
