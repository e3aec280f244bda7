#pragma once

#include <array>
#include <optional>
#include <string_view>

// The computer's levels, weakest first: the rule-based player that key A has always been, and
// the two settings of the search engine.
enum class EngineLevel { kClassic, kStrong, kExpert };

inline constexpr std::array<EngineLevel, 3> kEngineLevels{
    EngineLevel::kClassic, EngineLevel::kStrong, EngineLevel::kExpert};

// The name a person sees: "Classic", "Strong", "Expert".
constexpr std::string_view LevelName(EngineLevel level) {
  switch (level) {
    case EngineLevel::kClassic:
      return "Classic";
    case EngineLevel::kStrong:
      return "Strong";
    case EngineLevel::kExpert:
      return "Expert";
  }
  return "";
}

// The level of a name in any mix of cases ("expert", "Expert"), or nothing.
constexpr std::optional<EngineLevel> LevelFromName(std::string_view name) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (EngineLevel level : kEngineLevels) {
    const std::string_view want = LevelName(level);
    if (want.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = lower(want[i]) == lower(name[i]);
    if (same) return level;
  }
  return std::nullopt;
}
