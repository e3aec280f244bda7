// The point a pole pad clicks for a pole: PickPole must map it back to that very pole.
#include <gtest/gtest.h>

#include <optional>

#include "tests/view/started_window.h"
#include "view/pole_picking.h"

namespace {

using view_testing::StartedWindow;

// Pole p holds (p + shift) % 5 balls, so over a few shifts each pole is empty, has a lone
// ground ball (which picks by the ground point) and one to four balls.
void Fill(Game& game, int shift) {
  game.NewGame();
  for (int p = 0; p < 16; ++p) {
    for (int z = 0; z < (p + shift) % 5; ++z) {
      game.board[CellIndex(p % 4, p / 4, z)] = 1 + (p + z) % 2;
      game.CreateBall(p % 4, p / 4, z, 1 + (p + z) % 2);
    }
  }
}

bool PicksBack(const StartedWindow& window, const ClientPoint& point, int x, int y) {
  const PolePick pick = PickPole(window.game, window.view, point.x, point.y);
  return pick.found && pick.x == x && pick.y == y;
}

TEST(PolePoint, EveryPolesPointPicksThatPoleHoweverTheBoardIsTurned) {
  // Drags in client pixels (one frame each), as a right drag turns the board: about the
  // vertical axis by quarters and more, tilted to the top view and beyond, and zoomed.
  struct Turn {
    int dx, dy, zoomSteps;
  };
  const Turn turns[] = {{0, 0, 0},  {50, 0, 0},  {100, 0, 0}, {150, 0, 0},  {-70, 0, 0},
                        {0, 60, 0}, {0, 100, 0}, {0, -60, 0}, {37, 81, 0},  {120, -45, 3},
                        {0, 0, -6}, {0, 0, 5},   {200, 0, 0}, {-33, 140, 2}};
  for (const Turn& turn : turns) {
    for (int shift = 0; shift < 5; ++shift) {
      StartedWindow window;
      window.Paint();
      Fill(window.game, shift);
      window.view.DragRotate(turn.dx, turn.dy);
      window.renderer.RenderFrame(true);
      for (int s = 0; s < (turn.zoomSteps < 0 ? -turn.zoomSteps : turn.zoomSteps); ++s) {
        window.view.ZoomStep(turn.zoomSteps > 0);
        window.renderer.RenderFrame(true);
      }
      for (int p = 0; p < 16; ++p) {
        const std::optional<ClientPoint> point = PolePoint(window.game, window.view, p % 4, p / 4);
        ASSERT_TRUE(point) << "turn " << turn.dx << "," << turn.dy << " shift " << shift << " pole "
                           << p;
        EXPECT_TRUE(point->x >= 0 && point->y >= 0 && point->x < 400 && point->y < 400);
        EXPECT_TRUE(PicksBack(window, *point, p % 4, p / 4))
            << "turn " << turn.dx << "," << turn.dy << " shift " << shift << " pole " << p << " at "
            << point->x << "," << point->y;
      }
    }
  }
}

TEST(PolePoint, APoleWhoseProjectedPixelPicksAnotherGetsANearbyPixelThatPicksIt) {
  // Seen edge-on, the four ground points of a column lie one pixel apart, each half a pixel
  // off the pixel grid: a point's own pixel is as near (after truncation) to the pole in
  // front of it, which wins the tie, but the next pixel picks it.
  StartedWindow window;
  window.Paint();
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][0] = 1.0f;   // view x = world x
  window.view.viewMatrix.m[1][1] = 0.02f;  // world y: half a pixel per world unit...
  window.view.viewMatrix.m[2][1] = -1.0f;  // ...and world z is up
  int misses = 0;
  for (int y = 0; y < 4; ++y) {
    const std::optional<ClientPoint> projected = ProjectedPolePoint(window.game, window.view, 1, y);
    ASSERT_TRUE(projected);
    if (!PicksBack(window, *projected, 1, y)) ++misses;
    const std::optional<ClientPoint> point = PolePoint(window.game, window.view, 1, y);
    ASSERT_TRUE(point) << y;
    EXPECT_TRUE(PicksBack(window, *point, 1, y)) << y;
  }
  EXPECT_GT(misses, 0);  // the case is what it says
}

TEST(PolePoint, APoleCoveredByAnotherInThisViewHasNoPoint) {
  // World y has no effect on the screen: the four poles of a column coincide, and ties go
  // to the lowest y, so only y = 0 can be clicked.
  StartedWindow window;
  window.Paint();
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][0] = 1.0f;
  window.view.viewMatrix.m[2][1] = -1.0f;
  for (int x = 0; x < 4; ++x) {
    EXPECT_TRUE(PolePoint(window.game, window.view, x, 0)) << x;
    for (int y = 1; y < 4; ++y) EXPECT_FALSE(PolePoint(window.game, window.view, x, y)) << x << y;
  }
}

TEST(PolePoint, APoleOutsideTheClientAreaIsReachedFromItsEdgeOrNotAtAll) {
  // Zoomed in until the corner poles lie beyond the window: a pole whose region reaches
  // into the client area is clicked there; the client area holds no pixel for the others.
  StartedWindow window;
  window.Paint(120, 120);
  for (int s = 0; s < 4; ++s) {
    window.view.ZoomStep(true);
    window.renderer.RenderFrame(true);
  }
  int outside = 0;
  for (int p = 0; p < 16; ++p) {
    const std::optional<ClientPoint> projected =
        ProjectedPolePoint(window.game, window.view, p % 4, p / 4);
    ASSERT_TRUE(projected);
    if (projected->x < 0 || projected->y < 0 || projected->x >= 120 || projected->y >= 120) {
      ++outside;
    }
    bool reachable = false;
    for (int py = 0; py < 120 && !reachable; ++py) {
      for (int px = 0; px < 120 && !reachable; ++px) {
        reachable = PicksBack(window, {px, py}, p % 4, p / 4);
      }
    }
    const std::optional<ClientPoint> point = PolePoint(window.game, window.view, p % 4, p / 4);
    if (point) {
      EXPECT_TRUE(PicksBack(window, *point, p % 4, p / 4)) << p;
    }
    // The search reaches kPolePointSearch pixels from the edge; this view needs no more.
    EXPECT_EQ(point.has_value(), reachable) << p;
  }
  EXPECT_GT(outside, 0);  // the case is what it says
}

}  // namespace
