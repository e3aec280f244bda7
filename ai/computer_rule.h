#pragma once

#include <string_view>

// The chooser's rules in the order it tries them; the first that yields a pole decides.
enum class ComputerRule {
  kCanWin,
  kHadTo,
  kAggressivePlan,
  kDefensivePlan,
  kTestedRandom,
  kLastResortRandom,
};

// The window title for each rule, spelt as the program has always shown it.
constexpr std::string_view StatusText(ComputerRule rule) {
  switch (rule) {
    case ComputerRule::kCanWin:
      return "Can Win";
    case ComputerRule::kHadTo:
      return "Had to";
    case ComputerRule::kAggressivePlan:
      return "Aggresive plan";
    case ComputerRule::kDefensivePlan:
      return "Defensize plan";
    case ComputerRule::kTestedRandom:
      return "Tested Random";
    case ComputerRule::kLastResortRandom:
      return "Last Resort Random";
  }
  return "";
}

// A decision: the pole number x + 4 y and the rule that gave it.
struct ComputerDecision {
  int pole = -1;
  ComputerRule rule = ComputerRule::kLastResortRandom;
  friend bool operator==(const ComputerDecision&, const ComputerDecision&) = default;
};
