/*
 * Steps a window through sizing, painting, dragging and destruction, then compares what was
 * recorded: canvas calls for the back buffer, service calls for the window and the drawing lines
 * of a frame. The back buffer comes into being at the first paint, so tests that expect drawing
 * call Paint first. Each test builds its own window and shares no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "started_window.h"
#include "support/position.h"

namespace {

using view_testing::Lines;
using view_testing::StartedWindow;

// The view after the first paint: a quarter turn alone, since a pending zoom of 1 and no turn
// about the other axis change nothing.
Matrix4 TiltedView() {
  Matrix4 m;
  RotationXMatrix4(m, kQuarterTurn);
  return m;
}

TEST(WindowEvents, SizeBeforeTheFirstPaintOnlyRecordsTheClientArea) {
  StartedWindow window;
  window.canvas.client = {300, 201};
  window.renderer.ResizeBackBuffer();
  EXPECT_EQ(window.view.clientWidth, 300);
  EXPECT_EQ(window.view.clientHeight, 201);
  EXPECT_EQ(window.view.centerX, 150);
  // Integer division: 201 / 2 gives 100, not 100.5.
  EXPECT_EQ(window.view.centerY, 100);
  EXPECT_TRUE(window.canvas.calls.empty());
  EXPECT_TRUE(window.services.calls.empty());
  EXPECT_EQ(window.canvas.surface.framesBegun(), 0);
  EXPECT_TRUE(window.renderer.firstPaintPending());
}

TEST(WindowEvents, FirstPaintCreatesTheBufferGreysRedoAndDrawsTheTiltedView) {
  StartedWindow window;
  window.Paint(400, 400);
  EXPECT_FALSE(window.renderer.firstPaintPending());
  EXPECT_EQ(window.canvas.calls, (Lines{"create 400 400", "copy 400 400"}));
  EXPECT_EQ(window.services.calls, (Lines{"redo off"}));  // drawn, not presented
  EXPECT_EQ(window.canvas.surface.framesBegun(), 1);
  EXPECT_EQ(window.view.viewMatrix, TiltedView());
  EXPECT_EQ(window.view.pendingAngleX, 0.0f);
  // Entry 0 is the fill and entry 1 the pen, so entry 2 starts the first segment, at (-3, -3, 3).
  // Its 75 px offsets lie nearer than the centre; perspective widens them to between 92 and 93,
  // and 200 less that truncates to 107.
  EXPECT_EQ(window.Frame().at(2), "moveto 107 107");

  // Later paints only copy the back buffer as it stands.
  window.Paint(400, 400);
  EXPECT_EQ(window.canvas.calls, (Lines{"create 400 400", "copy 400 400", "copy 400 400"}));
  EXPECT_EQ(window.canvas.surface.framesBegun(), 1);
}

TEST(WindowEvents, ResizeRedrawsAtTheNewSizeWithoutPresenting) {
  StartedWindow window;
  window.Paint(400, 400);
  window.canvas.calls.clear();
  window.canvas.client = {600, 300};
  window.renderer.ResizeBackBuffer();
  EXPECT_EQ(window.canvas.calls, (Lines{"resize 600 300"}));
  EXPECT_EQ(window.services.calls, (Lines{"redo off"}));  // no repaint request
  EXPECT_EQ(window.view.centerX, 300);
  EXPECT_EQ(window.view.centerY, 150);
  EXPECT_EQ(window.canvas.surface.framesBegun(), 2);
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 600 300");
  // The apex, 125 px above the centre at a depth just short of 0: 150 - 125.0000017 rounds
  // to 24.999998 (s.y is not rounded first) and truncates to 24.
  EXPECT_EQ(window.Frame().at(34), "moveto 300 24");
  window.renderer.PresentFrame();
  EXPECT_EQ(window.canvas.calls.back(), "copy 600 300");
}

TEST(WindowEvents, FrameWithoutABackBufferTakesThePendingViewButDrawsNothing) {
  StartedWindow window;
  testing_support::PlaceBalls(window.game, {{1, 1, 0, 1}});
  window.view.ZoomStep(true);
  window.renderer.RenderFrame(true);
  Matrix4 zoomed;
  ScaleMatrix4(zoomed, 1.1f, 1.1f, 1.1f);
  EXPECT_EQ(window.view.viewMatrix, zoomed);
  EXPECT_EQ(window.view.pendingZoom, 1.0f);
  // A ball on level 0 has height -3: -3 * 1.1 * 25 px per unit = -82.5, so it was projected with
  // the new zoom.
  EXPECT_FLOAT_EQ(window.game.balls.front().screenPosition.z, -82.5f);
  EXPECT_EQ(window.canvas.surface.framesBegun(), 0);
  EXPECT_EQ(window.services.calls, (Lines{"repaint"}));
}

TEST(WindowEvents, EmptyClientAreaDrawsAndTurnsSafely) {
  StartedWindow window;
  window.Paint(0, 0);
  EXPECT_EQ(window.canvas.calls, (Lines{"create 0 0", "copy 0 0"}));
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 0 0");
  window.view.DragRotate(4, 9);
  window.renderer.RenderFrame(true);
  for (const auto& row : window.view.viewMatrix.m)
    for (float value : row) EXPECT_TRUE(std::isfinite(value));
  // Both extents are 0, so the drag set both pending angles to 0 and the frame left the tilt as it
  // was.
  EXPECT_EQ(window.view.viewMatrix, TiltedView());

  window.canvas.client = {0, 250};
  window.renderer.ResizeBackBuffer();
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 0 250");
}

TEST(WindowEvents, AfterDestroyNothingIsDrawnOrCopied) {
  StartedWindow window;
  window.Paint();
  window.renderer.ReleaseBackBuffer();
  window.renderer.RenderFrame(false);
  window.renderer.PresentFrame();
  EXPECT_EQ(window.canvas.calls, (Lines{"create 400 400", "copy 400 400", "release"}));
  EXPECT_EQ(window.canvas.surface.framesBegun(), 1);
  EXPECT_TRUE(window.renderer.drawingObjectsExist());
  window.renderer.ReleaseScene();
  EXPECT_FALSE(window.renderer.drawingObjectsExist());
}

}  // namespace
