#include "shell/win32/ini_preferences.h"

#include <array>

#include "shell/win32/windows_api.h"

namespace {

constexpr char kSection[] = "Computer";
constexpr char kKey[] = "Choices";
// The choices' text is a few dozen characters; a longer value is not ours.
constexpr DWORD kMaxTextBytes = 256;

// The settings folder, %APPDATA%\QUB, or empty when the user has no %APPDATA%.
std::string SettingsFolder() {
  std::array<char, MAX_PATH> appData{};
  const DWORD length = GetEnvironmentVariableA("APPDATA", appData.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(appData.data(), length) + "\\QUB";
}

}  // namespace

std::optional<std::string> IniPreferences::Read() {
  const std::string folder = SettingsFolder();
  if (folder.empty()) return std::nullopt;
  const std::string file = folder + "\\qub.ini";
  if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  std::array<char, kMaxTextBytes> text{};
  const DWORD length =
      GetPrivateProfileStringA(kSection, kKey, "", text.data(), kMaxTextBytes, file.c_str());
  return std::string(text.data(), length);
}

void IniPreferences::Write(std::string_view text) {
  const std::string folder = SettingsFolder();
  if (folder.empty()) return;
  CreateDirectoryA(folder.c_str(), nullptr);  // there already, or made now
  const std::string value(text);
  const std::string file = folder + "\\qub.ini";
  WritePrivateProfileStringA(kSection, kKey, value.c_str(), file.c_str());
}
