#pragma once

#include "shell/computer_choices.h"

// The player's choices in the page's local storage, one text under one key, for every page
// of this origin. A browser that refuses the storage keeps none.
class BrowserPreferences final : public PreferenceStore {
 public:
  std::optional<std::string> Read() override;
  void Write(std::string_view text) override;
};
