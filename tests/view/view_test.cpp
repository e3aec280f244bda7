/*
 * Checks the view's arithmetic from world point to pixel, mostly against numbers worked out by
 * hand. Input steps set pending angles and a pending zoom, ApplyPendingTransform turns them into
 * one increment matrix and resets them, and ProjectPoint maps a transformed point to the screen.
 * The projection tests work on a bare View with its centre or client size set by hand, while tests
 * that need CenterView or a rendered frame use a StartedWindow, painted first so that it has a
 * size and a back buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/view/started_window.h"
#include "view/pixel.h"
#include "view/renderer.h"
#include "view/view.h"

namespace {

using view_testing::StartedWindow;

// Skips the view matrix, so a test sees the projection's own arithmetic; OnScreen goes through
// both.
Vec4 Projected(const View& view, float x, float y, float z) {
  Vec4 v;
  SetVec4(v, x, y, z, 0.0f);
  view.ProjectPoint(v);
  return v;
}

// World point through the view matrix, then projected: where the frame draws it.
Vec4 OnScreen(const View& view, float x, float y, float z) {
  Vec4 world, screen;
  SetVec4(world, x, y, z, 0.0f);
  TransformVec4(world, view.viewMatrix, screen);
  view.ProjectPoint(screen);
  return screen;
}

TEST(Projection, ScalesByTwentyFiveWithPerspectiveAboutTheCentre) {
  View view;
  view.centerX = 200;
  view.centerY = 150;
  EXPECT_EQ(Projected(view, 1, 0, 0), (Vec4{225, 150, 0, 0}));
  EXPECT_EQ(Projected(view, 0, 0, 4), (Vec4{200, 150, 100, 0}));
  // Scaled depth is 25 * -4 = -100, so the perspective factor is 400 / (400 - 100) = 4/3. The
  // scaled x of 50 becomes 66.67 and is added to the centre at 200; y is 150 - 66.67.
  const Vec4 near = Projected(view, 2, -2, -4);
  EXPECT_NEAR(near.x, 266.6667, 1e-3);
  EXPECT_NEAR(near.y, 83.3333, 1e-3);
  EXPECT_EQ(near.z, -100.0f);
  Vec4 withW;
  SetVec4(withW, 1, 1, 1, 7.5f);
  view.ProjectPoint(withW);
  EXPECT_EQ(withW.w, 7.5f);
}

TEST(Projection, RoundsTheScaledXBeforeAddingTheCentreButNotTheScaledY) {
  // 15.625 * 400 / 275 lands between floats, so the two rounding paths part by a few ulps.
  View view;
  view.centerX = 200;
  view.centerY = 200;
  // Both axes have the same input and the same centre, so a difference can come from rounding
  // alone. The exact result is 222.72727..., and the two expected values are neighbouring floats
  // on either side of it.
  const Vec4 v = Projected(view, 0.625f, 0.625f, -5.0f);
  EXPECT_EQ(v.x, 222.727264f);
  EXPECT_EQ(v.y, 222.72728f);
  EXPECT_NE(v.x, v.y);
}

TEST(Projection, WrapAngleCorrectsOnceEachWay) {
  struct Case {
    float in;
    float out;
  };
  // One turn at most is added or taken away: 13 becomes 6.717, still more than a turn, and -7
  // becomes -0.717, still negative. A loop or a modulo would fail these two cases.
  for (const Case& c : {Case{7.0f, 0.7168147f}, Case{-0.5f, 5.7831855f}, Case{13.0f, 6.7168145f},
                        Case{3.0f, 3.0f}, Case{0.0f, 0.0f}, Case{-7.0f, -0.7168147f}}) {
    float angle = c.in;
    WrapAngle(angle);
    EXPECT_NEAR(angle, c.out, 1e-6) << c.in;
  }
  // The float just below the ten-digit turn constant stays; the one just above (which is
  // also the float nearest 2 pi) loses exactly that constant, not 2 pi.
  float below = 6.28318500f;
  WrapAngle(below);
  EXPECT_EQ(below, 6.28318500f);
  float above = 6.28318548f;
  WrapAngle(above);
  EXPECT_FLOAT_EQ(above, 1.7502515e-7f);
}

// The client area is not square, so swapped divisors show up. Ten pixels down give 10 * 4 pi / 400
// = 0.314 about x, and ten pixels right give -10 * 4 pi / 300 = -0.419 about y.
TEST(Projection, DragRotateDividesVerticalByWidthAndHorizontalByHeight) {
  View view;
  view.clientWidth = 400;
  view.clientHeight = 300;
  view.DragRotate(0, 10);
  EXPECT_NEAR(view.pendingAngleX, 0.31415927f, 1e-7);
  EXPECT_EQ(view.pendingAngleY, 0.0f);
  view.DragRotate(10, 0);  // assigned, not added
  EXPECT_EQ(view.pendingAngleX, 0.0f);
  EXPECT_NEAR(view.pendingAngleY, -0.41887903f, 1e-7);
  view.ApplyPendingTransform();  // wraps before use, then goes idle
  EXPECT_EQ(view.pendingAngleY, 0.0f);
  Matrix4 expected;
  // The pending -0.41887903 plus one turn is 5.8643064.
  RotationYMatrix4(expected, 5.8643064f);
  EXPECT_NEAR(view.incrementMatrix.m[0][0], expected.m[0][0], 1e-6);
  EXPECT_NEAR(view.incrementMatrix.m[0][2], expected.m[0][2], 1e-6);
  EXPECT_GT(view.incrementMatrix.m[0][2], 0.0f);  // -sin of 5.86: the wrapped angle was used
}

TEST(Projection, DragOverAnEmptyClientAreaTurnsNothing) {
  View view;
  view.BuildScene();
  view.clientWidth = 0;
  view.clientHeight = 0;
  view.DragRotate(5, 7);
  EXPECT_EQ(view.pendingAngleX, 0.0f);
  EXPECT_EQ(view.pendingAngleY, 0.0f);
  view.clientWidth = 300;
  // The width is valid now, but a horizontal drag divides by the height, so the angle must still
  // stay at zero.
  view.DragRotate(5, 0);  // height still 0
  EXPECT_EQ(view.pendingAngleY, 0.0f);
}

// Compared exactly, because the increment goes into the view matrix at every frame and even a tiny
// error in an idle one would add up.
TEST(Projection, IdleIncrementIsExactlyTheIdentity) {
  View view;
  view.BuildScene();
  view.ApplyPendingTransform();
  Matrix4 identity;
  IdentityMatrix4(identity);
  EXPECT_EQ(view.incrementMatrix, identity);
  EXPECT_EQ(view.viewMatrix, identity);
}

TEST(Projection, IncrementTurnsAboutYThenScalesThenTurnsAboutX) {
  View view;
  view.BuildScene();
  view.pendingAngleX = 0.3f;
  view.pendingAngleY = 0.5f;
  view.ZoomStep(true);
  EXPECT_EQ(view.pendingZoom, 1.1f);
  view.ApplyPendingTransform();
  EXPECT_EQ(view.pendingAngleX, 0.0f);
  EXPECT_EQ(view.pendingZoom, 1.0f);

  Matrix4 ry, s, rx, t, expected;
  RotationYMatrix4(ry, 0.5f);
  ScaleMatrix4(s, 1.1f, 1.1f, 1.1f);
  RotationXMatrix4(rx, 0.3f);
  // The grouping matters, since the matrices are compared exactly: scale times x turn first, then
  // the y turn on the left. A uniform scale commutes with rotations in theory, so its place in the
  // product can show only in the last bits, while swapping the two turns gives a different view.
  MultiplyMatrix4(s, rx, t);
  MultiplyMatrix4(ry, t, expected);
  EXPECT_EQ(view.incrementMatrix, expected);

  view.ZoomStep(false);
  EXPECT_EQ(view.pendingZoom, 0.9f);
  view.ZoomStep(false);  // sets, does not multiply
  EXPECT_EQ(view.pendingZoom, 0.9f);
}

TEST(Projection, BallRadiusHasNoBounds) {
  View view;
  // The radius starts at 15, so sixteen steps down pass zero and reach -1 without being clamped.
  for (int i = 0; i < 16; ++i) view.BallRadiusStep(-1);
  EXPECT_EQ(view.ballRadius, -1);
  view.BallRadiusStep(+1);
  EXPECT_EQ(view.ballRadius, 0);
}

TEST(Scene, TwentySegmentsTopGridGroundGridThenPyramid) {
  View view;
  view.BuildScene();
  view.BuildScene();  // rebuilding does not double the scene
  // Four segments for each of the four values of j, then four pyramid edges: 4 * 4 + 4 = 20. The
  // edges therefore begin at index 16, and the order checked here is also the order in which a
  // frame draws the lines.
  ASSERT_EQ(view.segmentList.size(), 20u);
  auto it = view.segmentList.begin();
  EXPECT_EQ(it->start, (Vec4{-3, -3, 3, 0}));
  EXPECT_EQ(it->end, (Vec4{-3, 3, 3, 0}));
  ++it;
  EXPECT_EQ(it->start, (Vec4{-3, -3, 3, 0}));
  EXPECT_EQ(it->end, (Vec4{3, -3, 3, 0}));
  ++it;
  EXPECT_EQ(it->start, (Vec4{-3, -3, -3, 0}));
  EXPECT_EQ(it->end, (Vec4{-3, 3, -3, 0}));
  ++it;
  EXPECT_EQ(it->start, (Vec4{-3, -3, -3, 0}));
  EXPECT_EQ(it->end, (Vec4{3, -3, -3, 0}));
  ++it;
  EXPECT_EQ(it->start, (Vec4{-1, -3, 3, 0}));  // the next j
  it = std::next(view.segmentList.begin(), 16);
  for (Vec4 corner : {Vec4{-3, -3, 3, 0}, Vec4{-3, 3, 3, 0}, Vec4{3, -3, 3, 0}, Vec4{3, 3, 3, 0}}) {
    EXPECT_EQ(it->start, (Vec4{0, 0, 5, 0}));
    EXPECT_EQ(it->end, corner);
    ++it;
  }
  view.ClearSegments();
  EXPECT_TRUE(view.segmentList.empty());
}

TEST(Scene, CentredViewStandsTheLevelAxisUpAndPutsRowZeroNearest) {
  StartedWindow window;
  window.Paint(400, 300);
  window.renderer.CenterView();
  const View& view = window.view;
  // The point is at depth 0, where the perspective factor is 1, so three units up are exactly 3 *
  // 25 = 75 pixels. Screen y grows downwards, hence the minus.
  const Vec4 top = OnScreen(view, 0, 0, 3);
  EXPECT_NEAR(top.x, 200.0f, 1e-4);
  EXPECT_NEAR(top.y, 150.0f - 75.0f, 1e-4);
  EXPECT_NEAR(top.z, 0.0f, 1e-4);
  const Vec4 ground = OnScreen(view, 0, 0, -3);
  EXPECT_NEAR(ground.y, 150.0f + 75.0f, 1e-4);
  // World y turns into depth, 25 * -3 = -75 for row zero, with negative depth towards the viewer.
  // At x = -3 the near corner lies 75 * 400 / 325 = 92.3 pixels from the centre and the far one 75
  // * 400 / 475 = 63.2.
  const Vec4 nearRow = OnScreen(view, 0, -3, 0);
  const Vec4 farRow = OnScreen(view, 0, 3, 0);
  EXPECT_NEAR(nearRow.z, -75.0f, 1e-4);
  EXPECT_NEAR(farRow.z, 75.0f, 1e-4);
  // Drawn larger: the corner of the near row lies farther out from the centre.
  EXPECT_GT(200.0f - OnScreen(view, -3, -3, 0).x, 200.0f - OnScreen(view, -3, 3, 0).x);
  const Vec4 right = OnScreen(view, 3, 0, 0);
  EXPECT_NEAR(right.x, 275.0f, 1e-4);
}

TEST(Scene, CenterViewDropsTheAccumulatedZoomButKeepsTheBallSize) {
  StartedWindow window;
  window.Paint();
  const Matrix4 initial = window.view.viewMatrix;
  window.view.ZoomStep(true);
  window.view.pendingAngleY = 0.7f;
  // Rendering moves the pending zoom and turn into the view matrix; without this frame the matrix
  // would still equal the initial one.
  window.renderer.RenderFrame(true);
  window.view.BallRadiusStep(3);
  ASSERT_NE(window.view.viewMatrix, initial);
  window.renderer.CenterView();
  EXPECT_EQ(window.view.viewMatrix, initial);
  EXPECT_EQ(window.view.ballRadius, 18);
}

TEST(Pixel, TruncatesTowardsZeroAndSaturates) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    std::int32_t out;
  };
  // Converting a double outside the int32 range, or a NaN, with a plain cast is undefined in C++,
  // so these results have to be chosen explicitly. 2147483646.5 is still in range and just loses
  // its fraction.
  for (const Case& c :
       {Case{2.9, 2}, Case{-2.9, -2}, Case{-0.5, 0}, Case{0.0, 0}, Case{2147483646.5, 2147483646},
        Case{2147483647.0, kMax}, Case{1e12, kMax}, Case{kInf, kMax}, Case{-2147483648.7, kMin},
        Case{-1e12, kMin}, Case{-kInf, kMin}, Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
    EXPECT_EQ(ToPixel(c.in), c.out) << c.in;
  }
}

}  // namespace
