/*
 * Picks moves for three simple opponents on cell masks. A move is a mask with one bit set, drawn
 * through the caller's SimpleRandom, whose state advances with the draws. CarefulMove and
 * PlySearchMove first look for a win with PlayableWins; the search then scores its moves through
 * Negamax, which falls back on CountOpenLines at its depth limit.
 */
#include "simple_engines.h"

#include <algorithm>
#include <bit>

using packed::Mask;

namespace simple_engines {

namespace {

constexpr int kWinScore = 1'000'000;

Mask PlayableWins(Mask side, Mask occupied) {
  return packed::WinningCells(side) & ~occupied & packed::LandingCells(occupied);
}

// Open lines counted for the mover: 1, 4 or 16 for one, two or three balls, the other side's
// likewise against it.
int CountOpenLines(Mask mover, Mask other) {
  // Neither side may hold a full line here, since four balls would index past this table; Negamax
  // returns on a win instead of playing it.
  constexpr int kWeight[4] = {0, 1, 4, 16};
  int score = 0;
  for (Mask line : packed::kLines) {
    const int mine = std::popcount(line & mover);
    const int theirs = std::popcount(line & other);
    if (theirs == 0) score += kWeight[mine];
    if (mine == 0) score -= kWeight[theirs];
  }
  return score;
}

// Plain negamax, no pruning: a win at once scores by how soon it comes.
int Negamax(Mask mover, Mask other, int plies) {
  const Mask occupied = mover | other;
  const Mask landing = packed::LandingCells(occupied);
  if (landing == 0) return 0;
  // The plies left reward speed: a win found with 2 left scores 1,000,002, one with 0 left
  // 1,000,000.
  if (PlayableWins(mover, occupied) != 0) return kWinScore + plies;
  if (plies == 0) return CountOpenLines(mover, other);
  int best = -2 * kWinScore;
  for (Mask rest = landing; rest != 0; rest &= rest - 1) {
    const Mask cell = rest & -rest;
    best = std::max(best, -Negamax(other, mover | cell, plies - 1));
  }
  return best;
}

}  // namespace

Mask SimpleRandom::PickCell(Mask cells) {
  // An empty mask would divide by zero here. With cells 10110 in binary and index 1, the loop
  // clears the lowest bit and the return keeps 00100.
  int index = static_cast<int>(Next() % static_cast<std::uint32_t>(std::popcount(cells)));
  for (; index > 0; --index) cells &= cells - 1;
  return cells & -cells;
}

Mask RandomMove(Mask mover, Mask other, SimpleRandom& random) {
  return random.PickCell(packed::LandingCells(mover | other));
}

Mask CarefulMove(Mask mover, Mask other, SimpleRandom& random) {
  const Mask occupied = mover | other;
  const Mask landing = packed::LandingCells(occupied);
  if (Mask wins = PlayableWins(mover, occupied); wins != 0) return random.PickCell(wins);
  if (Mask blocks = PlayableWins(other, occupied); blocks != 0) return random.PickCell(blocks);
  const Mask safe = landing & ~packed::CellsBelow(packed::WinningCells(other) & ~occupied);
  return random.PickCell(safe != 0 ? safe : landing);
}

Mask PlySearchMove(Mask mover, Mask other, int plies, SimpleRandom& random) {
  const Mask occupied = mover | other;
  if (Mask wins = PlayableWins(mover, occupied); wins != 0) return random.PickCell(wins);
  int best = -3 * kWinScore;
  Mask bestCells = 0;
  for (Mask rest = packed::LandingCells(occupied); rest != 0; rest &= rest - 1) {
    const Mask cell = rest & -rest;
    // plies must be at least 1: Negamax stops at exactly 0, so a start at -1 would search on until
    // a win or a full board.
    const int score = -Negamax(other, mover | cell, plies - 1);
    if (score > best) {
      best = score;
      bestCells = 0;
    }
    if (score == best) bestCells |= cell;
  }
  return random.PickCell(bestCells);
}

}  // namespace simple_engines
