/*
 * Keeps the choices as one string value under the current user's registry key. Reading gives
 * nullopt when the key or a fitting string value is absent, and writing gives up silently when the
 * key cannot be opened or created.
 */
#include "shell/win32/registry_preferences.h"

#include <array>

#include "shell/win32/windows_api.h"

namespace {

constexpr char kKey[] = "Software\\QUB";
constexpr char kValue[] = "Computer";
// The choices' text is a few dozen characters; a longer value is not ours.
constexpr DWORD kMaxTextBytes = 256;

}  // namespace

std::optional<std::string> RegistryPreferences::Read() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::array<char, kMaxTextBytes> text{};
  DWORD type = 0;
  // Holds the buffer's capacity going in and the stored byte count coming out. A value over 256
  // bytes fails with ERROR_MORE_DATA and is refused below.
  DWORD size = kMaxTextBytes;
  const LONG status =
      RegQueryValueExA(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // The stored size may or may not count a terminator.
  std::string value(text.data(), size);
  // "abc" stored with its terminator has size 4; the cut at index 3 leaves "abc".
  if (const std::size_t end = value.find('\0'); end != std::string::npos) value.resize(end);
  return value;
}

void RegistryPreferences::Write(std::string_view text) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  const std::string terminated(text);
  // A REG_SZ size counts the terminator, so "abc" is written as 4 bytes.
  RegSetValueExA(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.c_str()),
                 static_cast<DWORD>(terminated.size() + 1));
  RegCloseKey(key);
}
