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
  StepView();
  if (backBuffer_) DrawFrame(*backBuffer_);
  if (present) services_.RequestRepaint();
}

void Renderer::StepView() {
  view_.ApplyPendingTransform();
  Matrix4 updated;
  MultiplyMatrix4(view_.viewMatrix, view_.incrementMatrix, updated);
  CopyMatrix4(updated, view_.viewMatrix);

  // Projected in the list's order, which the last frame left far to near with any newer
  // ball at the tail: that order is what the sort's tie rule works on.
  pictures_.clear();
  for (auto ball = game_.balls.begin(); ball != game_.balls.end(); ++ball) {
    BallPicture& picture = pictures_.emplace_back();
    picture.ball = ball;
    TransformVec4(ball->worldPosition, view_.viewMatrix, picture.screenPosition);
    view_.ProjectPoint(picture.screenPosition);
  }
  SortBallsByDepth(pictures_);
  RelinkBallsAsPictured();
}

void Renderer::DrawFrame(DrawingSurface& surface) {
  surface.BeginFrame();
  surface.FillLightGrey(0, 0, view_.clientWidth, view_.clientHeight);
  DrawScene(surface);
  DrawBalls(surface);
  DrawMarkedPole(surface);
  if (watchCaption_) surface.TextOut(0, 0, kWatchCaption);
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
  for (const BallPicture& picture : pictures_) {
    const Ball& ball = *picture.ball;
    const double x = picture.screenPosition.x;
    const double y = picture.screenPosition.y;
    const double z = picture.screenPosition.z;
    // The centre's perspective factor; the zoom reaches the size only through the depth.
    const float r = static_cast<float>(kViewerDistance / (kViewerDistance + z) * view_.ballRadius);
    if (ball.highlighted) surface.SelectPen(DrawingSurface::kHighlightPen);
    surface.SelectBrush(ball.player);
    surface.Ellipse(ToPixel(x - r), ToPixel(y - r), ToPixel(x + r), ToPixel(y + r));
    if (ball.highlighted) surface.SelectPen(kBlackPen);
  }
}

void Renderer::DrawMarkedPole(DrawingSurface& surface) {
  if (!markedPole_) return;
  const int x = markedPole_->x;
  const int y = markedPole_->y;
  int z = 0;
  while (z < kLevels && game_.board[CellIndex(x, y, z)] != 0) ++z;
  if (z == kLevels) return;
  Vec4 cell;
  SetVec4(cell, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
          static_cast<float>(2 * z - 3), 0.0f);
  Vec4 screen;
  TransformVec4(cell, view_.viewMatrix, screen);
  view_.ProjectPoint(screen);
  // As large as a ball in that cell would be, so the mark fits the picture at any zoom.
  const double r = kViewerDistance / (kViewerDistance + screen.z) * view_.ballRadius;
  const double cx = screen.x;
  const double cy = screen.y;
  surface.SelectPen(DrawingSurface::kHighlightPen);
  surface.MoveTo(ToPixel(cx), ToPixel(cy - r));
  surface.LineTo(ToPixel(cx + r), ToPixel(cy));
  surface.LineTo(ToPixel(cx), ToPixel(cy + r));
  surface.LineTo(ToPixel(cx - r), ToPixel(cy));
  surface.LineTo(ToPixel(cx), ToPixel(cy - r));
  surface.SelectPen(kBlackPen);
}

void Renderer::RelinkBallsAsPictured() {
  // Each node moved to the end in picture order: the list ends in that order, and the ball
  // records (and references to them) stay where they are.
  for (const BallPicture& picture : pictures_) {
    game_.balls.splice(game_.balls.end(), game_.balls, picture.ball);
  }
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
