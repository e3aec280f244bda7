#pragma once

#include <optional>

#include "ai/computer_rule.h"
#include "ai/random_source.h"
#include "game/board.h"

// The chooser run step by step, every trial ball dropped and lifted as the rules say, with
// no pruning. It serves boards on which some pole has a filled cell above an empty one. The
// loader refuses such a board, but it takes move numbers that fall up a pole (the program
// never writes them), and Undo then takes back a ball that has another above it. There a
// lift after a drop need not take back the ball just dropped, the trial moves change the
// position as they go, and none of the fast chooser's shortcuts holds. Board cells must be 0, 1
// or 2. Needs at least one free cell.
std::optional<ComputerDecision> ChooseStepByStep(const Board& board, int player,
                                                 RandomSource& random);
