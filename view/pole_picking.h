#pragma once

#include <optional>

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

// A client pixel, as a mouse message carries it.
struct ClientPoint {
  int x;
  int y;
  friend bool operator==(const ClientPoint&, const ClientPoint&) = default;
};

// Where pole (x, y) shows in this view: its point (as PickPole measures from), projected and
// truncated to whole pixels; nullopt when the projection is lost (not finite).
std::optional<ClientPoint> ProjectedPolePoint(const Game& game, const View& view, int x, int y);

// A pixel of the client area that PickPole maps to pole (x, y), so that a click there plays
// that pole: its projected point when that pixel picks it, else the nearest pixel that does
// within kPolePointSearch of it (the point is first brought into the client area). nullopt
// when no such pixel is found: another pole's point covers it in this view, or it lies far
// outside the client area.
inline constexpr int kPolePointSearch = 32;
std::optional<ClientPoint> PolePoint(const Game& game, const View& view, int x, int y);
