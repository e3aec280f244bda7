#pragma once

#include <cstdint>
#include <list>

#include "geometry/matrix4.h"
#include "geometry/vec4.h"

// One line of the wire frame, in world coordinates (w = 0).
struct Segment {
  Vec4 start;
  Vec4 end;
};

// Pixels per world unit before perspective, the viewer's distance in those scaled units,
// and turns per client extent dragged.
inline constexpr float kPixelScale = 25.0f;
inline constexpr float kViewerDistance = 400.0f;
inline constexpr float kDragSensitivity = 2.0f;
// The float nearest pi/2: the tilt of the initial view.
inline constexpr float kQuarterTurn = 1.57079637050628662109375f;
// Deliberately ten digits, not the exact 2 pi: angles wrap by this amount.
inline constexpr double kTurn = 6.283185307;
inline constexpr float kZoomInFactor = 1.10000002384185791015625f;
inline constexpr float kZoomOutFactor = 0.89999997615814208984375f;
static_assert(kZoomInFactor == 1.1f && kZoomOutFactor == 0.9f);

// The view state and the wire-frame scene. World: x and y across the ground grid, z up; cell
// (x, y, z) is centred at (2x - 3, 2y - 3, 2z - 3). View space: x right, y down, z away from
// the viewer. The pending values are what input asked for since the last frame; every frame
// folds them into viewMatrix and makes them idle (0, 0, 1) again.
struct View {
  Matrix4 viewMatrix;          // world to view; identity after BuildScene
  Matrix4 incrementMatrix;     // this frame's change, rebuilt from the pending values
  float pendingAngleX = 0.0f;  // about the view's X axis, radians
  float pendingAngleY = 0.0f;  // about the view's Y axis, radians
  float pendingZoom = 1.0f;
  std::int32_t ballRadius = 15;  // pixels at view depth 0; unbounded either way
  std::int32_t centerX = 0;      // half the client size, set whenever it is taken
  std::int32_t centerY = 0;
  std::int32_t clientWidth = 0;  // the last client rectangle taken (right, bottom)
  std::int32_t clientHeight = 0;
  std::list<Segment> segmentList;  // appended at the tail, drawn from the head

  // The identity view and the twenty segments: top grid, ground grid, then the pyramid.
  void BuildScene();
  void ClearSegments();

  // incrementMatrix := RotationY(angleY) x Scale(zoom) x RotationX(angleX), angles wrapped
  // first; the pending values become idle.
  void ApplyPendingTransform();

  // A view-space point to pixels, in place: x and y in client pixels, z the scaled depth
  // (25 x view z) that sorts and sizes the balls. Nothing clips: at 400 + z <= 0 the result
  // is infinite or mirrored, and only the pixel conversion (ToPixel) makes it drawable.
  void ProjectPoint(Vec4& v) const;

  // The mouse moved (dx, dy) pixels during a right drag: sets (not adds) both pending
  // angles. Vertical movement is taken relative to the client width, horizontal to the
  // height. An empty client extent turns nothing about that axis.
  void DragRotate(int dx, int dy);

  // Sets the pending zoom to 1.1 (in) or 0.9 (out); it does not multiply it.
  void ZoomStep(bool zoomIn);

  void BallRadiusStep(int delta) { ballRadius += delta; }

  // Takes the client rectangle (left and top 0) and centres the projection in it.
  void SetClientSize(int width, int height);
};

// Subtracts one turn constant from an angle above it, then adds one to an angle below 0;
// each at most once, so an angle still outside afterwards is used as it is.
void WrapAngle(float& angle);
