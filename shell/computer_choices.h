#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ai/engine_level.h"

// What the player chose of the computer: the sides it plays by itself (both is a
// demonstration game) and its level. The choices are kept per user, in the text form below.

struct ComputerChoices {
  std::array<bool, 2> plays{};  // by player 1 (Red) and 2 (Blue)
  EngineLevel level = EngineLevel::kClassic;

  bool Plays(int player) const { return plays[static_cast<std::size_t>(player - 1)]; }
  bool Demonstration() const { return plays[0] && plays[1]; }
  friend bool operator==(const ComputerChoices&, const ComputerChoices&) = default;
};

// "red=0 blue=1 level=strong". Reading takes what it knows and keeps the start's choice for
// anything missing or unknown, so a damaged or newer text never stops the program.
std::string ChoicesText(const ComputerChoices& choices);
ComputerChoices ChoicesFromText(std::string_view text);

// Where a window keeps the choices for its user: the desktop's settings, the page's storage.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  // The text last written, or none.
  virtual std::optional<std::string> Read() = 0;
  virtual void Write(std::string_view text) = 0;
};

// Keeps nothing: every run starts with the computer playing no side, at level Classic.
class NoPreferenceStore final : public PreferenceStore {
 public:
  std::optional<std::string> Read() override { return std::nullopt; }
  void Write(std::string_view) override {}
};
