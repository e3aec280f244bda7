#include "shell/pole_pad.h"

#include <cmath>

#include "shell/board_text.h"

namespace {

// A ground direction as pole steps: (1, 0) is +x, (0, 1) is +y.
struct Step {
  int x;
  int y;
};

// The view-space image of a world ground step (row vectors: row i of the matrix is the
// image of world axis i).
struct Seen {
  double right;  // along the window's x
  double back;   // away from the viewer, or up the window: view z minus view y
};

Seen SeenAs(const View& view, Step step) {
  const auto& m = view.viewMatrix.m;
  return {step.x * static_cast<double>(m[0][0]) + step.y * static_cast<double>(m[1][0]),
          step.x * static_cast<double>(m[0][2] - m[0][1]) +
              step.y * static_cast<double>(m[1][2] - m[1][1])};
}

}  // namespace

std::array<PadPole, kPoleCount> PolePad(const Game& game, const View& view) {
  // The pad's right: whichever of the two ground axes runs more nearly across the window,
  // pointing right; its top: the other axis, pointing back.
  const Seen alongX = SeenAs(view, {1, 0});
  const Seen alongY = SeenAs(view, {0, 1});
  const bool xAcross = std::abs(alongX.right) >= std::abs(alongY.right);
  Step right = xAcross ? Step{1, 0} : Step{0, 1};
  Step up = xAcross ? Step{0, 1} : Step{1, 0};
  if ((xAcross ? alongX.right : alongY.right) < 0) right = {-right.x, -right.y};
  if ((xAcross ? alongY.back : alongX.back) < 0) up = {-up.x, -up.y};

  std::array<PadPole, kPoleCount> pad;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Offsets from the grid's centre in half steps, so that they stay whole numbers.
      const int across = 2 * column - 3;
      const int upwards = 3 - 2 * row;
      PadPole& pole = pad[static_cast<std::size_t>(4 * row + column)];
      pole.x = (3 + across * right.x + upwards * up.x) / 2;
      pole.y = (3 + across * right.y + upwards * up.y) / 2;
      pole.name = PoleName(pole.x, pole.y);
      pole.text = PoleText(game.board, pole.x, pole.y);
      for (int z = 0; z < kLevels; ++z) {
        const int owner = game.board[CellIndex(pole.x, pole.y, z)];
        if (owner != 1 && owner != 2) break;
        pole.balls[static_cast<std::size_t>(z)] = owner;
      }
      pole.point = ProjectedPolePoint(game, view, pole.x, pole.y);
    }
  }
  return pad;
}
