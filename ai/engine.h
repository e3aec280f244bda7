#pragma once

#include <optional>

#include "ai/computer_player.h"
#include "ai/engine_level.h"
#include "ai/engine_search.h"
#include "game/board.h"

// The node budgets of the search levels: fixed counts of positions, so a level's answer for a
// position is the same on every machine and every run.
SearchLimits LimitsOf(EngineLevel level);

// The pole (x + 4 y) that level plays for player (1 or 2) on board, or nothing when the game
// is over: no free cell, or a line stands already. Board cells must be 0, 1 or 2.
//
// Classic is classic.Decide, the rule-based player exactly as key A plays it, drawing from
// classic's random source; pass the program's own player so that key A and the level share
// one sequence. Strong and Expert never touch classic and depend on board and player alone.
// On a board where a ball stands over an empty cell (only a hand-made save gives one) they
// search the board with its balls settled, and answer a pole that has room.
std::optional<int> ChooseEngineMove(const Board& board, int player, EngineLevel level,
                                    ComputerPlayer& classic);

// The search levels alone, with what the search found; level must not be Classic.
std::optional<SearchResult> SearchEngineMove(const Board& board, int player, EngineLevel level);
