#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

#include "tests/support/position.h"
#include "tests/view/started_window.h"
#include "view/pole_picking.h"

namespace {

using testing_support::PlaceBalls;
using testing_support::PlacedBall;
using view_testing::StartedWindow;

// Where the pole's point sits on screen: its top ball above level 0, else its ground point.
Vec4 PolePoint(const View& view, int x, int y, int level) {
  Vec4 world, screen;
  SetVec4(world, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
          static_cast<float>(2 * level - 3), 0.0f);
  TransformVec4(world, view.viewMatrix, screen);
  view.ProjectPoint(screen);
  return screen;
}

void ExpectPick(const PolePick& pick, int x, int y) {
  EXPECT_TRUE(pick.found);
  EXPECT_EQ(pick.x, x);
  EXPECT_EQ(pick.y, y);
}

TEST(PolePicking, ClickOnEveryPolesPointPicksThatPole) {
  // Each pole p holds (p + shift) % 5 balls, so over the shifts every pole is tried empty
  // and with one to four balls.
  for (int shift = 0; shift < 5; ++shift) {
    StartedWindow window;
    window.Paint();
    std::vector<PlacedBall> balls;
    for (int p = 0; p < 16; ++p)
      for (int z = 0; z < (p + shift) % 5; ++z) balls.push_back({p % 4, p / 4, z, 1 + z % 2});
    window.game.NewGame();
    for (const PlacedBall& b : balls) {
      window.game.board[CellIndex(b.x, b.y, b.z)] = b.player;
      window.game.CreateBall(b.x, b.y, b.z, b.player);
    }
    for (int p = 0; p < 16; ++p) {
      const int count = (p + shift) % 5;
      const int level = count <= 1 ? 0 : count - 1;  // a lone ground ball uses the ground
      const Vec4 point = PolePoint(window.view, p % 4, p / 4, level);
      ExpectPick(
          PickPole(window.game, window.view, static_cast<int>(point.x), static_cast<int>(point.y)),
          p % 4, p / 4);
    }
  }
}

TEST(PolePicking, UsesTheTopBallOnlyAboveTheGround) {
  StartedWindow window;
  window.Paint();
  PlaceBalls(window.game, {{1, 0, 0, 1}, {1, 0, 1, 2}, {1, 0, 2, 1}});
  const Vec4 top = PolePoint(window.view, 1, 0, 2);
  const Vec4 ground = PolePoint(window.view, 1, 0, 0);
  ExpectPick(PickPole(window.game, window.view, static_cast<int>(top.x), static_cast<int>(top.y)),
             1, 0);
  // The ground point of a pole with balls above is no longer its point: the pick goes
  // elsewhere.
  const PolePick atGround =
      PickPole(window.game, window.view, static_cast<int>(ground.x), static_cast<int>(ground.y));
  EXPECT_TRUE(atGround.found);
  EXPECT_FALSE(atGround.x == 1 && atGround.y == 0);
}

TEST(PolePicking, TruncatesEachAxisBeforeSquaring) {
  // A flat view: columns at screen x = 200 + 0.05 wx, rows at y = 200 + 0.9 wy. From the
  // click (201, 200) pole (2, 1) lies 0.95 px right and 0.9 px up: distance 0 once each axis
  // is truncated. Rounding the axes, or truncating the true distance (1.31), would give 1
  // and lose the tie to the earlier poles (0, 1) and (1, 2), whose distances truncate to 1.
  StartedWindow window;
  window.Paint(400, 400);
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][0] = 0.002f;
  window.view.viewMatrix.m[1][1] = 0.036f;
  ExpectPick(PickPole(window.game, window.view, 201, 200), 2, 1);
}

TEST(PolePicking, EqualDistancesGoToLowerXThenLowerY) {
  StartedWindow window;
  window.Paint(400, 400);
  // x collapsed: the four poles of a row coincide on screen; the lowest x wins.
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[1][1] = 1.0f;  // screen y = 200 + 25 wy
  ExpectPick(PickPole(window.game, window.view, 390, 225), 0, 2);
  // y collapsed: the poles of a column coincide; the lowest y wins.
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][0] = 1.0f;  // screen x = 200 + 25 wx
  ExpectPick(PickPole(window.game, window.view, 280, 5), 3, 0);
  // Halfway between two columns (x = 1 at 175, x = 2 at 225): the lower x.
  ExpectPick(PickPole(window.game, window.view, 200, 200), 1, 0);
}

TEST(PolePicking, AClickFarFromTheBoardStillPicksTheNearestPole) {
  StartedWindow window;
  window.Paint();
  // The near right ground corner (3, 0) is the lowest and rightmost point of the view.
  ExpectPick(PickPole(window.game, window.view, 399, 399), 3, 0);
  ExpectPick(PickPole(window.game, window.view, 5000, 5000), 3, 0);
  // With no balls every point is on the ground; from the top left of the window the far
  // left ground point is nearest.
  ExpectPick(PickPole(window.game, window.view, 0, 0), 0, 3);
  // 10000 px or more from every pole: nothing.
  const PolePick none = PickPole(window.game, window.view, 65535, 65535);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.x, -1);
  EXPECT_EQ(none.y, -1);
}

TEST(PolePicking, HugeZoomNeverMakesAFarPoleLookNear) {
  // Columns at screen x = 200 + 25 * 800 * wx = -59800, -19800, 20200, 60200. From a click
  // at 5736 they lie 65536, 25536, 14464 and 54464 px away: 65536 squared wraps to 0 in 32
  // bits, and the others overflow too. All are 10000 or more away: not found.
  StartedWindow window;
  window.Paint(400, 400);
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][0] = 800.0f;
  EXPECT_FALSE(PickPole(window.game, window.view, 5736, 200).found);
  // From 28000 the third column is 7800 px away; the first (87800) must not wrap past it.
  ExpectPick(PickPole(window.game, window.view, 28000, 200), 2, 0);

  // Zooms so deep that the points are pulled together by the perspective, beyond the int
  // range, infinite or NaN.
  struct DeepView {
    float scale;  // of x and y; z is scaled by depthScale
    float depthScale;
    int clickX, clickY;
    bool found;
    int x, y;
  };
  const DeepView cases[] = {
      // Depth overwhelms the perspective: the poles converge on a grid at x and y = 600,
      // 333, 67 and -200, so every one is more than 10000 px from (65535, 0), and (70, 60)
      // is next to the pole (2, 2).
      {1e12f, 1e12f, 65535, 0, false, -1, -1},
      {1e12f, 1e12f, 70, 60, true, 2, 2},
      {1e12f, 1e12f, -190, 590, true, 3, 0},
      // No depth, so no perspective: the poles lie billions of pixels out, beyond the int range.
      {1e9f, 0.0f, 0, 0, false, -1, -1},
      {1e9f, 0.0f, 2147483647, 2147483647, false, -1, -1},
      // The scaled points overflow to infinity, which the perspective multiplies by 0: every
      // point is NaN.
      {1e38f, 1e38f, 65535, 0, false, -1, -1},
      {1e38f, 1e38f, 66, 66, false, -1, -1},
      // The perspective's divisor is zero at level 0: every ground point is infinite.
      {16.0f, 16.0f / 3.0f, 65535, 0, false, -1, -1},
      {16.0f, 16.0f / 3.0f, 200, 200, false, -1, -1},
  };
  for (const DeepView& c : cases) {
    StartedWindow deep;
    deep.Paint();
    ScaleMatrix4(deep.view.viewMatrix, c.scale, c.scale, c.depthScale);
    const PolePick pick = PickPole(deep.game, deep.view, c.clickX, c.clickY);
    EXPECT_EQ(pick.found, c.found) << c.scale << " at " << c.clickX << "," << c.clickY;
    EXPECT_EQ(pick.x, c.x) << c.scale << " at " << c.clickX << "," << c.clickY;
    EXPECT_EQ(pick.y, c.y) << c.scale << " at " << c.clickX << "," << c.clickY;
  }
}

TEST(PolePicking, AViewZoomedPastTheFloatRangePicksNothing) {
  // Holding Up for half a minute: 950 zoom-in steps, one frame each. The view matrix
  // overflows to infinities and every pole's point projects to NaN, which must not count as
  // a distance of 0.
  StartedWindow window;
  window.Paint();
  for (int step = 0; step < 950; ++step) {
    window.view.ZoomStep(true);
    window.renderer.RenderFrame(true);
  }
  for (int p = 0; p < 16; ++p) {
    const Vec4 point = PolePoint(window.view, p % 4, p / 4, 0);
    ASSERT_FALSE(std::isfinite(point.x) && std::isfinite(point.y)) << p;
  }
  for (auto [x, y] : {std::pair{200, 200}, {0, 0}, {399, 399}, {65535, 65535}}) {
    const PolePick pick = PickPole(window.game, window.view, x, y);
    EXPECT_FALSE(pick.found) << x << "," << y;
    EXPECT_EQ(pick.x, -1);
    EXPECT_EQ(pick.y, -1);
  }
}

TEST(PolePicking, APoleWithoutAFinitePointNeverWins) {
  // Every point collapses onto the centre, except that the column x = 1 (world x = -1) lies
  // at scaled depth -400, where the perspective divides by zero: 0 times infinity puts its
  // points at NaN. The others tie, so the lowest finite x wins; a NaN taken as distance 0
  // would give the column x = 1.
  StartedWindow window;
  window.Paint(400, 400);
  ZeroMatrix4(window.view.viewMatrix);
  window.view.viewMatrix.m[0][2] = 16.0f;  // view z = 16 wx, scaled 400 wx
  ASSERT_TRUE(std::isnan(PolePoint(window.view, 1, 2, 0).x));
  ASSERT_EQ(PolePoint(window.view, 2, 2, 0).x, 200.0f);
  ExpectPick(PickPole(window.game, window.view, 5000, 5000), 0, 0);
  ExpectPick(PickPole(window.game, window.view, 200, 200), 0, 0);
}

}  // namespace
