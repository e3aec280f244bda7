// The paint, size and destroy events: the back buffer's life cycle, the first paint's
// initial view and greyed Redo item.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/app.h"
#include "tests/shell/recording_host.h"
#include "tests/support/app_test_access.h"

namespace {

using shell_testing::Lines;
using shell_testing::RecordingHost;

// The view expected once the first frame is drawn: one quarter turn about the x axis. Tests
// compare whole matrices with it, so a turn applied twice would show.
Matrix4 TiltedView() {
  Matrix4 m;
  RotationXMatrix4(m, kQuarterTurn);
  return m;
}

// The program as start-up leaves it, before the window's first paint.
struct StartedApp {
  // The host comes before app because app is built from a reference to it. Members are destroyed
  // after the destructor body, so the host still lives while Shutdown runs.
  RecordingHost host;
  App app{host};

  StartedApp() { app.Startup(); }
  ~StartedApp() { app.Shutdown(); }

  void Paint(int width = 400, int height = 400) {
    // The paint message carries no size, so the host's client area must be set before it is sent.
    host.client = {width, height};
    app.MainWindowProc({msg::kPaint, 0, 0});
  }
  void Size(int width, int height) {
    host.client = {width, height};
    app.MainWindowProc({msg::kSize, 0, PointParam(width, height)});
  }
  const Lines& Frame() const { return host.surface.lastFrame(); }
};

TEST(WindowEvents, SizeBeforeTheFirstPaintOnlyRecordsTheClientArea) {
  StartedApp window;
  window.Size(300, 201);
  EXPECT_EQ(AppTestAccess::view(window.app).clientWidth, 300);
  EXPECT_EQ(AppTestAccess::view(window.app).clientHeight, 201);
  // Half the client area with the fraction dropped: 300 / 2 = 150 and 201 / 2 = 100.
  EXPECT_EQ(AppTestAccess::view(window.app).centerX, 150);
  EXPECT_EQ(AppTestAccess::view(window.app).centerY, 100);
  EXPECT_TRUE(window.host.canvasCalls.empty());
  EXPECT_TRUE(window.host.calls.empty());
  EXPECT_EQ(window.host.surface.framesBegun(), 0);
  EXPECT_TRUE(AppTestAccess::backBuffer(window.app).firstPaintPending());
}

TEST(WindowEvents, FirstPaintCreatesTheBufferGreysRedoAndDrawsTheTiltedView) {
  StartedApp window;
  window.Paint(400, 400);
  EXPECT_FALSE(AppTestAccess::backBuffer(window.app).firstPaintPending());
  EXPECT_EQ(window.host.canvasCalls, (Lines{"create 400 400", "copy 400 400"}));
  EXPECT_EQ(window.host.calls, (Lines{"redo off"}));  // drawn, not presented
  EXPECT_EQ(window.host.surface.framesBegun(), 1);
  EXPECT_EQ(AppTestAccess::view(window.app).viewMatrix, TiltedView());
  EXPECT_EQ(AppTestAccess::view(window.app).pendingAngleX, 0.0f);
  // The near corner of the top grid, 75 left of and above the centre at depth -75, is scaled by
  // 400/325: 200 - 92.3 = 107.7, truncated to 107.
  EXPECT_EQ(window.Frame().at(2), "moveto 107 107");

  // Later paints only copy the back buffer as it stands.
  window.Paint(400, 400);
  EXPECT_EQ(window.host.canvasCalls, (Lines{"create 400 400", "copy 400 400", "copy 400 400"}));
  EXPECT_EQ(window.host.surface.framesBegun(), 1);
}

TEST(WindowEvents, ResizeRedrawsAtTheNewSizeWithoutPresenting) {
  StartedApp window;
  window.Paint(400, 400);
  window.host.canvasCalls.clear();
  window.Size(600, 300);
  EXPECT_EQ(window.host.canvasCalls, (Lines{"resize 600 300"}));
  // This list was not cleared above, so its one entry is still the first paint's.
  EXPECT_EQ(window.host.calls, (Lines{"redo off"}));  // no repaint request
  EXPECT_EQ(AppTestAccess::view(window.app).centerX, 300);
  EXPECT_EQ(AppTestAccess::view(window.app).centerY, 150);
  EXPECT_EQ(window.host.surface.framesBegun(), 2);
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 600 300");
  // The apex, 125 px above the centre at a depth just short of 0: 150 - 125.0000017 rounds
  // to 24.999998 (s.y is not rounded first) and truncates to 24.
  EXPECT_EQ(window.Frame().at(34), "moveto 300 24");
  window.Paint(600, 300);
  EXPECT_EQ(window.host.canvasCalls.back(), "copy 600 300");
}

TEST(WindowEvents, EmptyClientAreaDrawsAndTurnsSafely) {
  StartedApp window;
  window.Paint(0, 0);
  EXPECT_EQ(window.host.canvasCalls, (Lines{"create 0 0", "copy 0 0"}));
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 0 0");
  AppTestAccess::view(window.app).DragRotate(4, 9);
  AppTestAccess::renderer(window.app).RenderFrame(true);
  // With no client area the drag must leave the first paint's tilt as it was. The finite check
  // comes first because it names the bad number.
  for (const auto& row : AppTestAccess::view(window.app).viewMatrix.m)
    for (float value : row) EXPECT_TRUE(std::isfinite(value));
  EXPECT_EQ(AppTestAccess::view(window.app).viewMatrix, TiltedView());

  window.Size(0, 250);
  EXPECT_EQ(window.Frame().at(0), "fill 0 0 0 250");
}

TEST(WindowEvents, AfterDestroyNothingIsDrawnOrCopiedAndTheQuitIsPosted) {
  StartedApp window;
  window.Paint();
  window.app.MainWindowProc({msg::kDestroy, 0, 0});
  EXPECT_EQ(window.host.quitCode, 0);
  // Drawing is tried directly and through a paint message; neither may add a call after the
  // release or begin a second frame. Shutdown still follows in the destructor, so it has to cope
  // with a destroyed window.
  AppTestAccess::renderer(window.app).RenderFrame(false);
  window.Paint();
  EXPECT_EQ(window.host.canvasCalls, (Lines{"create 400 400", "copy 400 400", "release"}));
  EXPECT_EQ(window.host.surface.framesBegun(), 1);
}

}  // namespace
