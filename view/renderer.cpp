/*
 * Turns the game and the view into one frame at a time. Pending view changes go into the view
 * matrix first; segments and balls are then transformed by it and projected. Each ball keeps its
 * projected position, which the depth sort and the ball drawing read, so projection must precede
 * both.
 */
#include "view/renderer.h"

#include "view/depth_sort.h"
#include "view/pixel.h"

namespace {

constexpr int kBlackPen = 0;
constexpr char kWatchCaption[] = "Watch Mode";

}  // namespace

Renderer::Renderer(Game& game, View& view, WindowServices& services)
    : game_(game), view_(view), services_(services) {}

void Renderer::RenderFrame(bool present) {
  DrawingSurface* surface = backBuffer_;
  if (surface) surface->BeginFrame();
  view_.ApplyPendingTransform();
  if (surface) surface->FillLightGrey(0, 0, view_.clientWidth, view_.clientHeight);

  Matrix4 updated;
  // The product goes through a temporary so that the view matrix is not overwritten while it is
  // still being read.
  MultiplyMatrix4(view_.viewMatrix, view_.incrementMatrix, updated);
  CopyMatrix4(updated, view_.viewMatrix);

  if (surface) DrawScene(*surface);
  for (Ball& ball : game_.balls) {
    TransformVec4(ball.worldPosition, view_.viewMatrix, ball.screenPosition);
    view_.ProjectPoint(ball.screenPosition);
  }
  SortBallsByDepth();
  if (surface) {
    DrawBalls(*surface);
    if (game_.state.watchActive) surface->TextOut(0, 0, kWatchCaption);
  }
  if (present) services_.RequestRepaint();
}

void Renderer::DrawScene(DrawingSurface& surface) {
  surface.SelectPen(game_.state.currentPlayer);
  Vec4 screen;
  for (const Segment& segment : view_.segmentList) {
    TransformVec4(segment.start, view_.viewMatrix, screen);
    view_.ProjectPoint(screen);
    surface.MoveTo(ToPixel(screen.x), ToPixel(screen.y));
    TransformVec4(segment.end, view_.viewMatrix, screen);
    view_.ProjectPoint(screen);
    surface.LineTo(ToPixel(screen.x), ToPixel(screen.y));
  }
  // DrawBalls relies on this pen for the outline of balls that are not highlighted.
  surface.SelectPen(kBlackPen);
}

void Renderer::DrawBalls(DrawingSurface& surface) {
  for (const Ball& ball : game_.balls) {
    // At depth 0 the factor is 1 and r equals ballRadius; a nearer ball, with negative z, comes
    // out larger.
    const double x = ball.screenPosition.x;
    const double y = ball.screenPosition.y;
    const double z = ball.screenPosition.z;
    // The centre's perspective factor; the zoom reaches the size only through the depth.
    const float r = static_cast<float>(kViewerDistance / (kViewerDistance + z) * view_.ballRadius);
    if (ball.highlighted) surface.SelectPen(DrawingSurface::kHighlightPen);
    surface.SelectBrush(ball.player);
    surface.Ellipse(ToPixel(x - r), ToPixel(y - r), ToPixel(x + r), ToPixel(y + r));
    if (ball.highlighted) surface.SelectPen(kBlackPen);
  }
}

void Renderer::SortBallsByDepth() {
  ::SortBallsByDepth(game_.balls);
}

void Renderer::DrawInitialView() {
  view_.pendingAngleX = kQuarterTurn;
  RenderFrame(false);
}

void Renderer::CenterView() {
  // The tilt is multiplied into the current matrix, so without this reset an already tilted view
  // would end up half a turn round.
  IdentityMatrix4(view_.viewMatrix);
  DrawInitialView();
}
