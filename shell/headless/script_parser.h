#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/messages.h"

// One line of a qub-headless script.
struct ScriptLine {
  enum class Kind {
    kSkip,  // blank or comment
    kKey,
    kCommand,
    kLeftClick,
    kRightDown,
    kRightUp,
    kMove,
    kTick,
    kSize,
    kState,
    kFrame,
  };
  Kind kind = Kind::kSkip;
  std::uint32_t a = 0;  // key code, command id, timer id, x or width
  std::uint32_t b = 0;  // y or height
};

struct ParsedLine {
  bool ok = true;
  ScriptLine line;
  std::string error;  // why the line cannot be parsed, when !ok
};

ParsedLine ParseScriptLine(std::string_view text);

// The window message of an event line (a key to a size), as qub-headless dispatches it: no
// button flags, and a click is its button going down.
Message MessageFor(const ScriptLine& line);

// A word of the input as an error message shows it: in single quotes, and cut to its first
// 40 characters followed by "..." when longer, so that a huge word gives a short message.
std::string QuoteWord(std::string_view word);

// A decimal integer from 0 to 65535, digits only: the range of a mouse coordinate, a client
// extent and a command id.
bool ParseWord16(std::string_view text, std::uint32_t& value);
