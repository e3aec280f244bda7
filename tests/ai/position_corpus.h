#pragma once

#include <cstdint>
#include <vector>

#include "game/board.h"

// Positions for holding the fast chooser to the literal one, made deterministically: from
// random legal play (some games go on past a win, so boards with a standing line occur) and
// from computer-versus-computer games after a few random opening moves, at every stage of
// the game. Each comes with a state of the random source to start the decision from.
struct CorpusPosition {
  Board board{};
  int sideToMove = 1;  // the side after the last ball; callers try both sides
  std::uint32_t randomState = 1;
  int balls = 0;
};

// count positions, the same on every machine for the same count and seed.
std::vector<CorpusPosition> MakePositionCorpus(int count, std::uint32_t seed);
