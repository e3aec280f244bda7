#include "shell/web/browser_preferences.h"

#include <emscripten/emscripten.h>

#include <array>

namespace {

constexpr char kPreferencesKey[] = "qub-computer";
// The choices' text is a few dozen characters; a longer one is not ours.
constexpr int kMaxTextBytes = 256;

}  // namespace

// The stored text's length in bytes, copied to buffer (terminated) when it fits in capacity;
// -1 when there is none.
EM_JS(int, qub_preferences_read, (const char* key, char* buffer, int capacity), {
  try {
    const text = localStorage.getItem(UTF8ToString(key));
    if (text == null) return -1;
    const length = lengthBytesUTF8(text);
    if (length < capacity) stringToUTF8(text, buffer, capacity);
    return length;
  } catch (e) {
    return -1;
  }
});
EM_JS(void, qub_preferences_write, (const char* key, const char* text, int length), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
  } catch (e) {
    /* a refused storage keeps nothing */
  }
});

std::optional<std::string> BrowserPreferences::Read() {
  std::array<char, kMaxTextBytes> buffer{};
  const int length = qub_preferences_read(kPreferencesKey, buffer.data(), kMaxTextBytes);
  if (length < 0 || length >= kMaxTextBytes) return std::nullopt;
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void BrowserPreferences::Write(std::string_view text) {
  qub_preferences_write(kPreferencesKey, text.data(), static_cast<int>(text.size()));
}
