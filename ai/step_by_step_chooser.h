#pragma once

#include <optional>

#include "ai/computer_rule.h"
#include "ai/random_source.h"
#include "game/board.h"

// The chooser run step by step, every trial ball dropped and lifted as the rules say, with
// no pruning. It serves boards on which some pole has a filled cell above an empty one
// (only a hand-edited quick-save file gives one): there a lift after a drop need not take
// back the ball just dropped, the trial moves change the position as they go, and none of
// the fast chooser's shortcuts holds. Board cells must be 0, 1 or 2. Needs at least one
// free cell.
std::optional<ComputerDecision> ChooseStepByStep(const Board& board, int player,
                                                 RandomSource& random);
