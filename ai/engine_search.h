#pragma once

#include <cstdint>

#include "ai/packed_board.h"

// The search engine behind the levels above the rule-based player: alpha-beta on packed
// boards with iterative deepening, a transposition table keyed on the position up to the
// ground square's symmetries, forced moves (a win at once, the one block, never a ball right
// under a winning cell of the other side) resolved before any search, and a threat search
// past the horizon. The work is bounded by a count of positions, never by a clock, and every
// table lives for one decision only, so a position and its limits always give the same pole.
struct SearchLimits {
  std::int64_t nodes = 0;  // positions visited at most; the deepest finished iteration decides
  int maxDepth = 64;       // plies of full width at most
  int tableBits = 16;      // the transposition table holds 2^tableBits entries
};

struct SearchResult {
  int pole = -1;           // x + 4 y
  int score = 0;           // for the mover: > 0 good; kSearchWin - n a win in n plies
  int depth = 0;           // plies of the deepest finished iteration (0: decided without search)
  std::int64_t nodes = 0;  // positions visited
};

inline constexpr int kSearchWin = 10000;

// True when score says a win or a loss has been proven.
constexpr bool IsDecisiveScore(int score) {
  return score > kSearchWin - 100 || score < -(kSearchWin - 100);
}

// The pole for the side whose balls are mover. Preconditions: mover and other are disjoint, no
// pole has a gap, neither side owns a complete line, and some cell is free.
SearchResult SearchBestPole(packed::Mask mover, packed::Mask other, const SearchLimits& limits);
