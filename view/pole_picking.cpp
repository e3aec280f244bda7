#include "view/pole_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "view/pixel.h"

namespace {

constexpr std::int32_t kNoPole = 10000;

// The level of the pole's point: the highest occupied of 3, 2, 1, else 0.
int PointLevel(const Board& board, int x, int y) {
  for (int f = 3; f >= 1; --f) {
    const std::int32_t cell = board[CellIndex(x, y, f)];
    if (cell == 1 || cell == 2) return f;
  }
  return 0;
}

// An axis at or beyond kNoPole already puts the distance at kNoPole or more, which never
// wins; bounding it there keeps the sum of squares small at any zoom.
std::int64_t BoundedAxis(double delta) {
  return std::clamp<std::int64_t>(ToPixel(delta), -kNoPole, kNoPole);
}

}  // namespace

PolePick PickPole(const Game& game, const View& view, int mouseX, int mouseY) {
  std::int32_t best = kNoPole;
  int bestX = 0;
  int bestY = 0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      const int f = PointLevel(game.board, x, y);
      Vec4 point;
      SetVec4(point, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
              static_cast<float>(2 * f - 3), 0.0f);
      Vec4 screen;
      TransformVec4(point, view.viewMatrix, screen);
      view.ProjectPoint(screen);
      const double deltaX = mouseX - static_cast<double>(screen.x);
      const double deltaY = mouseY - static_cast<double>(screen.y);
      // A point lost to a deep zoom (NaN, or infinitely far) has no distance: the pixel
      // conversion would turn NaN into 0 and let it win.
      if (!std::isfinite(deltaX) || !std::isfinite(deltaY)) continue;
      const std::int64_t dx = BoundedAxis(deltaX);
      const std::int64_t dy = BoundedAxis(deltaY);
      const auto d = static_cast<std::int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      if (d < best) {
        best = d;
        bestX = x;
        bestY = y;
      }
    }
  }
  if (best == kNoPole) return {false, -1, -1};
  return {true, bestX, bestY};
}

namespace {

Vec4 ScreenPointOfPole(const Game& game, const View& view, int x, int y) {
  Vec4 point;
  SetVec4(point, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
          static_cast<float>(2 * PointLevel(game.board, x, y) - 3), 0.0f);
  Vec4 screen;
  TransformVec4(point, view.viewMatrix, screen);
  view.ProjectPoint(screen);
  return screen;
}

bool Picks(const Game& game, const View& view, ClientPoint point, int x, int y) {
  if (point.x < 0 || point.y < 0 || point.x >= view.clientWidth || point.y >= view.clientHeight) {
    return false;
  }
  const PolePick pick = PickPole(game, view, point.x, point.y);
  return pick.found && pick.x == x && pick.y == y;
}

}  // namespace

std::optional<ClientPoint> ProjectedPolePoint(const Game& game, const View& view, int x, int y) {
  const Vec4 screen = ScreenPointOfPole(game, view, x, y);
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return std::nullopt;
  return ClientPoint{ToPixel(screen.x), ToPixel(screen.y)};
}

std::optional<ClientPoint> PolePoint(const Game& game, const View& view, int x, int y) {
  const std::optional<ClientPoint> projected = ProjectedPolePoint(game, view, x, y);
  if (!projected || view.clientWidth <= 0 || view.clientHeight <= 0) return std::nullopt;
  const ClientPoint centre{std::clamp(projected->x, 0, view.clientWidth - 1),
                           std::clamp(projected->y, 0, view.clientHeight - 1)};
  if (Picks(game, view, centre, x, y)) return centre;
  // Ring by ring outwards, so the pixel found is among the nearest that pick the pole.
  for (int r = 1; r <= kPolePointSearch; ++r) {
    for (int dy = -r; dy <= r; ++dy) {
      const int step = (dy == -r || dy == r) ? 1 : 2 * r;
      for (int dx = -r; dx <= r; dx += step) {
        const ClientPoint candidate{centre.x + dx, centre.y + dy};
        if (Picks(game, view, candidate, x, y)) return candidate;
      }
    }
  }
  return std::nullopt;
}
