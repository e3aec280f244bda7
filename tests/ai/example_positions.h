#pragma once

#include <vector>

#include "tests/support/position.h"

// The two forcing-plan positions the computer player's tests share, player one to move: a
// plan of two threats, and its variant of one.
namespace example_positions {

// Player one threatens at (0, 0, 0), player two blocks pole 3; the threat on pole 8 opens
// poles 11 and 12, of which the block takes 11 and player one wins on 12.
inline const std::vector<testing_support::PlacedBall> kTwoThreatPlan{
    {1, 0, 0, 1}, {2, 0, 0, 1}, {0, 1, 0, 1}, {1, 2, 0, 1}, {2, 2, 0, 1},
    {1, 1, 0, 2}, {2, 1, 0, 2}, {1, 3, 0, 2}, {1, 3, 1, 2}, {1, 1, 1, 2}};

// The ball at (0, 0, 0) threatens poles 3 and 12 at once.
inline const std::vector<testing_support::PlacedBall> kOneThreatPlan{
    {1, 0, 0, 1}, {2, 0, 0, 1}, {0, 1, 0, 1}, {0, 2, 0, 1},
    {1, 1, 0, 2}, {2, 1, 0, 2}, {1, 3, 0, 2}, {1, 3, 1, 2}};

}  // namespace example_positions
