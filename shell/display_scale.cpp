#include "shell/display_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/matrix4.h"
#include "view/pixel.h"
#include "view/view.h"

namespace display_scale {

namespace {

// A ratio of a window's extent to the program's is computed in doubles; an extent that
// comes out a hair above a whole number from rounding is still that number.
constexpr double kRoundingSlack = 1e-9;

}  // namespace

namespace {

// The start view's pixels on a client of 2000 x 2000 (centre 1000, 1000), every one positive
// and truncated as drawn.
struct StartViewBounds {
  int left, top, right, bottom;
};

const StartViewBounds& MeasuredStartView() {
  // Measured from the scene itself, so the rule follows the board if its geometry changes.
  static const StartViewBounds bounds = [] {
    View view;
    view.BuildScene();
    view.SetClientSize(2000, 2000);
    view.pendingAngleX = kQuarterTurn;
    view.ApplyPendingTransform();
    Matrix4 start;
    MultiplyMatrix4(view.viewMatrix, view.incrementMatrix, start);
    StartViewBounds b{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                      std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const Segment& segment : view.segmentList) {
      for (const Vec4* end : {&segment.start, &segment.end}) {
        Vec4 screen;
        TransformVec4(*end, start, screen);
        view.ProjectPoint(screen);
        const int x = ToPixel(screen.x);
        const int y = ToPixel(screen.y);
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }();
  return bounds;
}

}  // namespace

Extent StartViewExtent() {
  const StartViewBounds& b = MeasuredStartView();
  return Extent{b.right - b.left + 1, b.bottom - b.top + 1};
}

Extent CentredStartViewExtent() {
  // The view is centred on the client, and the start view is not: the pyramid's apex reaches
  // further above the centre than the ground grid below it.
  constexpr int kCentre = 1000;
  const StartViewBounds& b = MeasuredStartView();
  const int halfWidth = std::max(kCentre - b.left, b.right - kCentre) + 1;
  const int halfHeight = std::max(kCentre - b.top, b.bottom - kCentre) + 1;
  return Extent{2 * halfWidth, 2 * halfHeight};
}

double ScaleFor(Extent client, const Rule& rule) {
  if (client.width <= 0 || client.height <= 0) return 1.0;
  double wanted = 1.0;
  const int openingSide = std::min(rule.opening.width, rule.opening.height);
  if (openingSide > 0) {
    wanted = double(std::min(client.width, client.height)) / openingSide;
  }
  const Extent board = StartViewExtent();
  if (rule.coarsePointer) {
    const bool upright = client.height >= client.width;
    const double span =
        upright ? double(client.width) / board.width : double(client.height) / board.height;
    wanted = std::max(wanted, kCoarseSpan * span);
  }
  // However the rule asks, the start view stays wholly in the client area, centred as the
  // view draws it.
  const Extent centred = CentredStartViewExtent();
  const double fits =
      std::min(double(client.width) / centred.width, double(client.height) / centred.height);
  return std::max(1.0, std::min(wanted, fits));
}

int ProgramExtent(int windowPixels, double scale) {
  if (scale == 1.0) return windowPixels;
  return static_cast<int>(std::ceil(windowPixels / scale - kRoundingSlack));
}

int ProgramCoordinate(int windowPixels, double scale) {
  if (scale == 1.0) return windowPixels;
  return ProgramCoordinate(double(windowPixels), scale);
}

int ProgramCoordinate(double windowPosition, double scale) {
  return static_cast<int>(std::floor(windowPosition / scale + kRoundingSlack));
}

bool WindowScale::SetOpening(Extent opening) {
  rule_.opening = opening;
  return Update();
}

bool WindowScale::SetCoarsePointer(bool coarse) {
  rule_.coarsePointer = coarse;
  return Update();
}

bool WindowScale::SetClient(Extent client) {
  client_ = client;
  return Update();
}

Extent WindowScale::programClient() const {
  return {ProgramExtent(client_.width, scale_), ProgramExtent(client_.height, scale_)};
}

bool WindowScale::Update() {
  const double scale = ScaleFor(client_, rule_);
  if (scale == scale_) return false;
  scale_ = scale;
  return true;
}

}  // namespace display_scale
