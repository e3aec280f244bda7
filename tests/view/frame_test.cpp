#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/support/position.h"
#include "tests/view/started_window.h"
#include "view/depth_sort.h"

namespace {

using testing_support::PlaceBalls;
using view_testing::Lines;
using view_testing::StartedWindow;

// The part of a frame after the wire frame and its closing "pen 0": the balls and caption.
Lines AfterWireFrame(const Lines& frame) {
  // fill, pen, 20 x (moveto, lineto), pen 0
  constexpr std::size_t kSceneLines = 1 + 1 + 40 + 1;
  if (frame.size() < kSceneLines) return {};
  return Lines(frame.begin() + kSceneLines, frame.end());
}

// A painted window whose view is then reset to the identity, so that a ball of world
// position (wx, wy, wz) sits at scaled depth 25 wz and pixel (cx + 25 wx s, cy + 25 wy s).
struct FlatWindow : StartedWindow {
  explicit FlatWindow(int width = 400, int height = 300) {
    Paint(width, height);
    IdentityMatrix4(view.viewMatrix);
  }
};

TEST(Frame, WithoutABackBufferTheViewTakesThePendingChangesButNothingIsDrawn) {
  StartedWindow window;
  testing_support::PlaceBalls(window.game, {{1, 1, 0, 1}});
  window.view.ZoomStep(true);
  window.renderer.RenderFrame(true);
  Matrix4 zoomed;
  ScaleMatrix4(zoomed, 1.1f, 1.1f, 1.1f);
  EXPECT_EQ(window.view.viewMatrix, zoomed);
  EXPECT_EQ(window.view.pendingZoom, 1.0f);
  EXPECT_FLOAT_EQ(window.renderer.ballPictures().front().screenPosition.z, -82.5f);
  EXPECT_EQ(window.surface.framesBegun(), 0);
  EXPECT_EQ(window.services.calls, (Lines{"repaint"}));
}

TEST(Frame, EmptyBoardIsGreyBackgroundAndTheTwentyLinesInTheMoversColour) {
  StartedWindow window;
  window.Paint();  // the first paint draws the tilted view
  const Lines& frame = window.Frame();
  ASSERT_EQ(frame.size(), 43u);
  EXPECT_EQ(frame[0], "fill 0 0 400 400");
  EXPECT_EQ(frame[1], "pen 1");
  for (std::size_t i = 2; i < 42; i += 2) {
    EXPECT_EQ(frame[i].rfind("moveto ", 0), 0u) << i;
    EXPECT_EQ(frame[i + 1].rfind("lineto ", 0), 0u) << i;
  }
  // Top grid along y at x = -3: from the near corner (depth -75, s = 400/325) up to the far
  // one (depth 75, s = 400/475); then the ground grid and the apex at 125 px above centre.
  EXPECT_EQ(frame[2], "moveto 107 107");
  EXPECT_EQ(frame[3], "lineto 136 136");
  EXPECT_EQ(frame[6], "moveto 107 292");
  EXPECT_EQ(frame[7], "lineto 136 263");
  EXPECT_EQ(frame[34], "moveto 200 75");
  EXPECT_EQ(frame[35], "lineto 107 107");
  EXPECT_EQ(frame[41], "lineto 263 136");  // apex to the far right top corner
  EXPECT_EQ(frame[42], "pen 0");

  window.game.NextPlayer();
  window.renderer.RenderFrame(true);
  EXPECT_EQ(window.Frame()[1], "pen 2");
  EXPECT_EQ(window.surface.framesBegun(), 2);
}

TEST(Frame, BallsFarToNearWithPerspectiveRadiusAndHighlightOutline) {
  FlatWindow window;  // centre (200, 150)
  PlaceBalls(window.game, {{0, 0, 0, 1}, {1, 1, 1, 2}, {3, 3, 3, 1}});
  for (Ball& ball : window.game.balls) ball.highlighted = ball.player == 2;
  window.renderer.RenderFrame(false);
  // depth 75: s = 400/475, r = 12.63;  depth -25: s = 400/375, r = 16;
  // depth -75: s = 400/325, r = 18.46.
  EXPECT_EQ(AfterWireFrame(window.Frame()),
            (Lines{"brush 1", "ellipse 250 200 275 225",  //
                   "pen highlight", "brush 2", "ellipse 157 107 189 139", "pen 0", "brush 1",
                   "ellipse 89 39 126 76"}));
  EXPECT_EQ(std::count(window.services.calls.begin(), window.services.calls.end(), "repaint"), 0);
}

TEST(Frame, BoxesTruncateTowardsZeroAndPassDegenerateRadiiAsComputed) {
  struct Case {
    int width, height;
    testing_support::PlacedBall ball;
    int radius;
    const char* ellipse;
  };
  for (const Case& c : {
           // centre (10, 10): x = y = -82.31, r = 18.46; floor would give -101 and -64
           Case{20, 20, {0, 0, 0, 1}, 15, "ellipse -100 -100 -63 -63"},
           // x = 21.0526 and r = 5.0526 at centre (0, 0): only r rounded to float before the
           // box is formed puts the left edge at 16.0000001 rather than 15.9999999
           Case{1, 1, {2, 2, 3, 1}, 6, "ellipse 16 16 26 26"},
           Case{400, 300, {3, 3, 3, 1}, 0, "ellipse 263 213 263 213"},
           // r = -4.21: left above right, top above bottom, passed on so
           Case{400, 300, {3, 3, 3, 1}, -5, "ellipse 267 217 258 208"},
       }) {
    FlatWindow window(c.width, c.height);
    PlaceBalls(window.game, {c.ball});
    window.view.ballRadius = c.radius;
    window.renderer.RenderFrame(false);
    EXPECT_EQ(AfterWireFrame(window.Frame()), (Lines{"brush 1", c.ellipse})) << c.radius;
  }
}

TEST(Frame, WatchCaptionComesLastOverTheBalls) {
  FlatWindow window;
  PlaceBalls(window.game, {{0, 0, 3, 2}});
  window.renderer.SetWatchCaption(true);
  window.renderer.RenderFrame(true);
  const Lines balls = AfterWireFrame(window.Frame());
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(balls[0], "brush 2");
  EXPECT_EQ(balls[2], "text 0 0 Watch Mode");
  EXPECT_EQ(window.services.calls.back(), "repaint");

  window.renderer.SetWatchCaption(false);
  window.renderer.RenderFrame(false);
  EXPECT_EQ(AfterWireFrame(window.Frame()).size(), 2u);
}

TEST(Frame, BallsAtEqualDepthSwapOrderEveryFrame) {
  FlatWindow window;
  PlaceBalls(window.game, {{0, 0, 0, 1}, {3, 0, 0, 2}});  // both at depth -75
  const Ball* first = &window.game.balls.front();
  window.renderer.RenderFrame(false);
  const Lines one = AfterWireFrame(window.Frame());
  window.renderer.RenderFrame(false);
  const Lines two = AfterWireFrame(window.Frame());
  window.renderer.RenderFrame(false);
  const Lines three = AfterWireFrame(window.Frame());
  ASSERT_EQ(one.size(), 4u);
  EXPECT_EQ(one[0], "brush 2");
  EXPECT_EQ(two, (Lines{one[2], one[3], one[0], one[1]}));
  EXPECT_EQ(three, one);
  // Relinked, not copied: the ball records stay where they were.
  EXPECT_TRUE(&window.game.balls.front() == first || &window.game.balls.back() == first);
}

TEST(DepthSort, DescendingDepthWithEqualKeysReversed) {
  BallList balls;
  BallPictures pictures;
  const float keys[] = {1, 3, 2, 3, 1};
  for (int i = 0; i < 5; ++i) {
    balls.emplace_back().moveNumber = i;
    pictures.push_back({std::prev(balls.end()), {}});
    pictures.back().screenPosition.z = keys[i];
  }
  SortBallsByDepth(pictures);
  std::vector<int> order;
  for (const BallPicture& picture : pictures) order.push_back(picture.ball->moveNumber);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 0}));

  BallPictures none;
  SortBallsByDepth(none);
  EXPECT_TRUE(none.empty());
}

TEST(Frame, PointsAtAndBehindTheViewerStayDefined) {
  // Depth scale 16 puts the level-1 ball of pole (0, 0) at scaled depth exactly -400: the
  // perspective divides by zero. Its centre goes to -infinity and its radius to +infinity,
  // so left and top saturate and right and bottom (-inf + inf) are NaN, drawn at 0.
  FlatWindow window;
  window.view.viewMatrix.m[2][2] = 16.0f;
  PlaceBalls(window.game, {{0, 0, 1, 1}});
  window.renderer.RenderFrame(false);
  EXPECT_EQ(AfterWireFrame(window.Frame()),
            (Lines{"brush 1", "ellipse -2147483648 -2147483648 0 0"}));

  // The way a user gets there: zooming in step by step until the scene wraps round the
  // viewer. Every frame is still drawn whole.
  StartedWindow zoomed;
  zoomed.Paint();
  PlaceBalls(zoomed.game, {{0, 0, 0, 1}, {3, 3, 3, 2}, {1, 2, 3, 1}});
  for (int step = 0; step < 60; ++step) {
    zoomed.view.ZoomStep(true);
    zoomed.view.pendingAngleY = 0.05f * static_cast<float>(step);
    zoomed.renderer.RenderFrame(true);
    ASSERT_EQ(zoomed.Frame().size(), 43u + 6u) << step;
  }
  EXPECT_LT(zoomed.renderer.ballPictures().back().screenPosition.z, -400.0f);  // the nearest
}

}  // namespace
