#pragma once

#include <ostream>

#include "game/game.h"
#include "view/view.h"

// The `state` block: the game-wide values, the board, the redo history, the view and every
// ball in list order, ending with "end".
void PrintState(std::ostream& out, const Game& game, const View& view, bool watchActive);

// The `frame` block: the drawing calls of the last frame, ending with "end".
void PrintFrame(std::ostream& out, const std::vector<std::string>& calls);
