#pragma once

#include <optional>
#include <vector>

#include "game/board.h"

// An order of play that builds board from the empty one: player one first, the sides taking
// turns, every ball dropped onto its pole. Nothing when there is none (the counts of the
// sides differ by more than play allows, a ball floats, or the colours stacked in the poles
// cannot be interleaved by turns) or when the walk gives up in a maze of dead ends. Lines
// are not looked at.
std::optional<std::vector<int>> PlayOrderReaching(const Board& board);
