/*
 * Writes the computer's sides and level as one line of space-separated key=value pairs and reads
 * such a line back. The reader starts from the defaults and overwrites a field only when its value
 * is recognised.
 */
#include "shell/computer_choices.h"

namespace {

std::optional<bool> Flag(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

}  // namespace

std::string ChoicesText(const ComputerChoices& choices) {
  std::string text = "red=";
  text += choices.plays[0] ? '1' : '0';
  text += " blue=";
  text += choices.plays[1] ? '1' : '0';
  text += " level=";
  for (const char c : LevelName(choices.level)) {
    // Only A to Z are lowered, by arithmetic, so the stored text is the same under any locale.
    text += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}

ComputerChoices ChoicesFromText(std::string_view text) {
  ComputerChoices choices;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view pair = text.substr(0, end);
    // After the last pair end is npos, and npos + 1 would wrap to 0 and loop forever on the same
    // text.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    if (key == "red" || key == "blue") {
      // A repeated key overwrites the earlier one; red=yes changes nothing.
      if (const std::optional<bool> on = Flag(value)) choices.plays[key == "red" ? 0 : 1] = *on;
    } else if (key == "level") {
      if (const std::optional<EngineLevel> level = LevelFromName(value)) choices.level = *level;
    }
  }
  return choices;
}
