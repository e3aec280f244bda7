#pragma once

#include "shell/computer_choices.h"

// The player's choices in the user's settings file, %APPDATA%\QUB\qub.ini (section
// [Computer], key Choices), read and written with the profile calls of KERNEL32, so the
// program imports no library beyond the three it always had. Without %APPDATA% it keeps
// none.
class IniPreferences final : public PreferenceStore {
 public:
  std::optional<std::string> Read() override;
  void Write(std::string_view text) override;
};
