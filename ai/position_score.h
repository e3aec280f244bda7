#pragma once

#include "ai/packed_board.h"

// The search's judgement of a quiet position, for the mover: lines still open to one side
// only, and above all the winning cells not yet playable. Balls fall, so such a cell is won by
// whoever the other side is forced to let play it: with every pole of even height, the side
// moving second can always answer on the same pole and so takes the odd levels (1 and 3,
// counting from 0) in the end, and the first side's threats count only on the even ones. Two
// winning cells of one side stacked on a pole leave the other side no safe ball under them.
// Precondition: neither side can complete a line with its next ball.
namespace score_weights {
inline constexpr int kOneBall = 1;
inline constexpr int kTwoBalls = 5;
inline constexpr int kThreat = 14;
inline constexpr int kThreatOnOwnParity = 20;
inline constexpr int kStackedThreats = 60;
}  // namespace score_weights

inline constexpr packed::Mask kEvenLevels = packed::kLevel0 | (packed::kLevel0 << 2);
inline constexpr packed::Mask kOddLevels = kEvenLevels << 1;

inline int ThreatScore(packed::Mask wins, packed::Mask ownParity) {
  using namespace score_weights;
  return kThreat * packed::FewCellCount(wins) +
         kThreatOnOwnParity * packed::FewCellCount(wins & ownParity) +
         kStackedThreats * packed::FewCellCount(wins & packed::CellsBelow(wins));
}

// myWins and oppWins: the free cells where the mover and the other side complete a line.
inline int ScorePosition(packed::Mask mover, packed::Mask other, packed::Mask myWins,
                         packed::Mask oppWins, bool moverIsFirst) {
  using namespace score_weights;
  int score = 0;
  for (packed::Mask line : packed::kLines) {
    const packed::Mask mine = line & mover;
    const packed::Mask theirs = line & other;
    if (mine != 0 && theirs == 0) {
      score += packed::TwoOrMoreCells(mine) ? kTwoBalls : kOneBall;
    } else if (theirs != 0 && mine == 0) {
      score -= packed::TwoOrMoreCells(theirs) ? kTwoBalls : kOneBall;
    }
  }
  const packed::Mask myParity = moverIsFirst ? kEvenLevels : kOddLevels;
  return score + ThreatScore(myWins, myParity) - ThreatScore(oppWins, ~myParity);
}
