#pragma once

#include "game/game.h"
#include "view/view.h"

// found, and the pole's coordinates (0 to 3); x and y are -1 when nothing was found.
struct PolePick {
  bool found;
  int x;
  int y;
};

// The pole whose point lies nearest to the click on screen: its highest ball above level 0,
// else its point on the ground grid. Uses the view as the last frame left it (pending
// changes are not applied). Distances are whole pixels, each axis truncated before
// squaring; 10000 or more never counts, nor does a point that is not finite (NaN or
// infinite after a deep zoom), and of equal distances the lowest x, then the lowest y wins.
// Reads, never changes.
PolePick PickPole(const Game& game, const View& view, int mouseX, int mouseY);
