/*
 * Turns one text line of a script into a ScriptLine, and that into the window message it stands
 * for. ParseScriptLine splits the line into words, looks the first one up in kWords, checks the
 * argument count against the entry and reads the numbers, leaving keys to ParseKey. A failure
 * comes back as a ParsedLine holding the reason, without its position, which the caller has to
 * add.
 */
#include "shell/headless/script_parser.h"

#include <array>
#include <vector>

#include "shell/game_session.h"
#include "shell/messages.h"

namespace {

bool IsSpace(char c) {
  // The carriage return counts as a space, so a line ending in CR LF reads like one ending in LF.
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into text, so the characters behind it must outlive the result.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // After trailing spaces both loops stop at the end with i equal to start, and no empty word is
    // added.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

ParsedLine Error(std::string why) {
  return ParsedLine{false, {}, std::move(why)};
}

ParsedLine Line(ScriptLine::Kind kind, std::uint32_t a = 0, std::uint32_t b = 0) {
  return ParsedLine{true, ScriptLine{kind, a, b}, {}};
}

ParsedLine ParseKey(std::string_view k) {
  if (k.starts_with("0x")) {
    // The length is tested first, so that k[2] and k[3] exist when they are read.
    if (k.size() != 4 || HexDigit(k[2]) < 0 || HexDigit(k[3]) < 0) {
      return Error("key code " + QuoteWord(k) + " is not 0x and two hex digits");
    }
    // "0x1B" gives 1 * 16 + 11 = 27, the code of vk::kEscape.
    return Line(ScriptLine::Kind::kKey,
                static_cast<std::uint32_t>(HexDigit(k[2]) * 16 + HexDigit(k[3])));
  }
  // Any other single character, such as "?", falls through to the named keys and ends as an
  // unknown key.
  if (k.size() == 1) {
    const char c = k[0];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      return Line(ScriptLine::Kind::kKey, static_cast<std::uint32_t>(c));
    }
    if (c >= 'a' && c <= 'z') {
      return Error("lower-case key letter " + QuoteWord(k) + " (keys are upper-case codes)");
    }
  }
  static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> kNamed{
      {{"Up", vk::kUp}, {"Down", vk::kDown}, {"Left", vk::kLeft}, {"Right", vk::kRight}}};
  for (const auto& [name, code] : kNamed) {
    if (k == name) return Line(ScriptLine::Kind::kKey, code);
  }
  return Error("unknown key " + QuoteWord(k));
}

struct Word {
  std::string_view name;
  ScriptLine::Kind kind;
  std::size_t numbers;  // decimal arguments; key takes one word of its own
  // The leading arguments that may be left out, and what the first of them then is.
  std::size_t optional = 0;
  std::uint32_t omitted = 0;
};

constexpr std::array<Word, 10> kWords{{
    {"key", ScriptLine::Kind::kKey, 1},
    {"command", ScriptLine::Kind::kCommand, 1},
    {"lclick", ScriptLine::Kind::kLeftClick, 2},
    {"rdown", ScriptLine::Kind::kRightDown, 2},
    {"rup", ScriptLine::Kind::kRightUp, 2},
    {"move", ScriptLine::Kind::kMove, 2},
    // The timer's id; a plain tick is the watch timer's.
    {"tick", ScriptLine::Kind::kTick, 1, 1, kWatchTimerId},
    {"size", ScriptLine::Kind::kSize, 2},
    {"state", ScriptLine::Kind::kState, 0},
    {"frame", ScriptLine::Kind::kFrame, 0},
}};

std::string CountWanted(const Word& word) {
  // For tick, 1 - 1 = 0 gives "0 or 1 arguments"; for key, with nothing optional, it is "1
  // argument".
  const std::size_t fewest = word.numbers - word.optional;
  std::string count = std::to_string(fewest);
  if (word.optional > 0) count += " or " + std::to_string(word.numbers);
  return count + (word.numbers == 1 && word.optional == 0 ? " argument" : " arguments");
}

}  // namespace

std::string QuoteWord(std::string_view word) {
  constexpr std::size_t kQuotedLength = 40;
  if (word.size() <= kQuotedLength) return "'" + std::string(word) + "'";
  return "'" + std::string(word.substr(0, kQuotedLength)) + "...'";
}

bool ParseWord16(std::string_view text, std::uint32_t& value) {
  if (text.empty()) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint32_t>(c - '0');
    // Testing after each digit keeps v at 65535 or less before the next multiplication, so the
    // largest value formed is 655359 and the 32 bits cannot wrap, however long the text is.
    if (v > 0xFFFF) return false;
  }
  // Written only on success; a refused text leaves the caller's value as it was.
  value = v;
  return true;
}

ParsedLine ParseScriptLine(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  // A comment is recognised only by its first word. A "#" later in the line is an ordinary word
  // and counts as an argument.
  if (words.empty() || words[0].starts_with('#')) return Line(ScriptLine::Kind::kSkip);

  for (const Word& word : kWords) {
    if (words[0] != word.name) continue;
    const std::size_t given = words.size() - 1;
    if (given > word.numbers || given < word.numbers - word.optional) {
      return Error("'" + std::string(word.name) + "' takes " + CountWanted(word) + ", got " +
                   std::to_string(given));
    }
    if (word.kind == ScriptLine::Kind::kKey) return ParseKey(words[1]);
    // A bare "tick" reads no number and keeps the omitted value, kWatchTimerId. Two slots are
    // enough because no entry of kWords takes more than two numbers.
    std::array<std::uint32_t, 2> values{word.omitted, 0};
    for (std::size_t i = 0; i < given; ++i) {
      if (!ParseWord16(words[i + 1], values[i])) {
        return Error(QuoteWord(words[i + 1]) + " is not a decimal integer from 0 to 65535");
      }
    }
    return Line(word.kind, values[0], values[1]);
  }
  return Error("unknown word " + QuoteWord(words[0]));
}

Message MessageFor(const ScriptLine& line) {
  using Kind = ScriptLine::Kind;
  // Packs b above a: for 3 and 5 it is 5 * 65536 + 3 = 327683. A size uses the same layout, with
  // the width low and the height high.
  const std::intptr_t point = PointParam(static_cast<int>(line.a), static_cast<int>(line.b));
  switch (line.kind) {
    case Kind::kKey:
      return {msg::kKeyDown, line.a, 0};
    case Kind::kCommand:
      return {msg::kCommand, line.a, 0};
    case Kind::kLeftClick:
      return {msg::kLButtonDown, 0, point};
    case Kind::kRightDown:
      return {msg::kRButtonDown, 0, point};
    case Kind::kRightUp:
      return {msg::kRButtonUp, 0, point};
    case Kind::kMove:
      return {msg::kMouseMove, 0, point};
    case Kind::kTick:
      return {msg::kTimer, line.a, 0};
    case Kind::kSize:
      return {msg::kSize, 0, point};
    default:
      // Skip, state and frame lines are not events; they get a message with id 0.
      return {};
  }
}
