#include "view/view.h"

namespace {

void AppendSegment(std::list<Segment>& segments, float x0, float y0, float z0, float x1, float y1,
                   float z1) {
  Segment& segment = segments.emplace_back();
  SetVec4(segment.start, x0, y0, z0, 0.0f);
  SetVec4(segment.end, x1, y1, z1, 0.0f);
}

}  // namespace

void View::BuildScene() {
  ZeroMatrix4(incrementMatrix);
  IdentityMatrix4(viewMatrix);
  ClearSegments();
  for (float j : {-3.0f, -1.0f, 1.0f, 3.0f}) {
    AppendSegment(segmentList, j, -3, 3, j, 3, 3);    // top grid, along y
    AppendSegment(segmentList, -3, j, 3, 3, j, 3);    // top grid, along x
    AppendSegment(segmentList, j, -3, -3, j, 3, -3);  // ground grid, along y
    AppendSegment(segmentList, -3, j, -3, 3, j, -3);  // ground grid, along x
  }
  for (auto [cx, cy] : {std::pair{-3.0f, -3.0f}, {-3.0f, 3.0f}, {3.0f, -3.0f}, {3.0f, 3.0f}}) {
    AppendSegment(segmentList, 0, 0, 5, cx, cy, 3);  // pyramid edge from the apex
  }
}

void View::ClearSegments() {
  segmentList.clear();
}

void WrapAngle(float& angle) {
  if (static_cast<double>(angle) > kTurn) angle = static_cast<float>(angle - kTurn);
  if (angle < 0.0f) angle = static_cast<float>(angle + kTurn);
}

void View::ApplyPendingTransform() {
  WrapAngle(pendingAngleX);
  WrapAngle(pendingAngleY);
  Matrix4 t1;
  Matrix4 t2;
  ScaleMatrix4(t2, pendingZoom, pendingZoom, pendingZoom);
  RotationXMatrix4(incrementMatrix, pendingAngleX);
  MultiplyMatrix4(t2, incrementMatrix, t1);
  RotationYMatrix4(t2, pendingAngleY);
  MultiplyMatrix4(t2, t1, incrementMatrix);
  pendingAngleX = 0.0f;
  pendingAngleY = 0.0f;
  pendingZoom = 1.0f;
}

void View::ProjectPoint(Vec4& v) const {
  ScaleVec4(v, kPixelScale);
  // Double throughout; s.x is rounded to float before the centre is added, s.y is not.
  const double s =
      static_cast<double>(kViewerDistance) / (kViewerDistance + static_cast<double>(v.z));
  const float sx = static_cast<float>(s * v.x);
  v.x = static_cast<float>(centerX + static_cast<double>(sx));
  v.y = static_cast<float>(centerY + s * v.y);
}

void View::DragRotate(int dx, int dy) {
  // A drag over an empty client extent would divide by zero and poison the view matrix
  // with infinities for good; it turns nothing instead.
  const double width = clientWidth;
  const double height = clientHeight;
  pendingAngleX = width == 0.0 ? 0.0f : static_cast<float>(dy / width * kDragSensitivity * kTurn);
  pendingAngleY =
      height == 0.0 ? 0.0f : static_cast<float>(-(dx / height * kDragSensitivity) * kTurn);
}

void View::ZoomStep(bool zoomIn) {
  pendingZoom = zoomIn ? kZoomInFactor : kZoomOutFactor;
}

void View::SetClientSize(int width, int height) {
  clientWidth = width;
  clientHeight = height;
  centerX = width / 2;
  centerY = height / 2;
}
