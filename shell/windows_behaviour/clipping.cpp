/*
 * Reduces lines and ellipses to what a client area can show. Lines are cut to a box, while
 * ellipses are put in order and tested by EllipseBox, or broken into pixel rows by
 * OutlinedEllipseSpans, which runs EllipseSpans once for the outline and once for the inside. No
 * state is kept between calls.
 */
#include "shell/windows_behaviour/clipping.h"

#include <algorithm>
#include <cmath>

namespace clipping {

// Points on the segment are start + t * (dx, dy) with t from 0 to 1, and each edge narrows that
// range. For x from -5 to 15 in a box from 0 to 10, the left edge gives enter 5/20 = 0.25 and the
// right edge leave 15/20 = 0.75, so x runs from 0 to 10.
std::optional<Segment> ClipSegment(Segment s, const Box& box) {
  const double dx = s.x1 - s.x0;
  const double dy = s.y1 - s.y0;
  double enter = 0.0;
  double leave = 1.0;
  // Each edge: p * t <= q must hold for the points kept.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x0 - box.left, box.right - s.x0, s.y0 - box.top, box.bottom - s.y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the line is heading inward across this edge, so t is where it enters; a
    // positive p means it leaves there.
    if (p[i] < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return std::nullopt;
  }
  return Segment{s.x0 + enter * dx, s.y0 + enter * dy, s.x0 + leave * dx, s.y0 + leave * dy};
}

std::optional<Segment> ClipToClient(Segment segment, int width, int height) {
  return ClipSegment(segment,
                     {-kLineMargin, -kLineMargin, width + kLineMargin, height + kLineMargin});
}

// A NaN coordinate fails its comparison, so such a box is not within the limit.
bool WithinLimit(const Box& box, double limit) {
  return std::abs(box.left) <= limit && std::abs(box.right) <= limit &&
         std::abs(box.top) <= limit && std::abs(box.bottom) <= limit;
}

std::optional<Box> EllipseBox(int left, int top, int right, int bottom, int penWidth, int width,
                              int height) {
  // Swapped corners are put in order: left 30 and right 10 become 10 to 30.
  const Box box{double(std::min(left, right)), double(std::min(top, bottom)),
                double(std::max(left, right)), double(std::max(top, bottom))};
  if (box.right - box.left < 1.0 || box.bottom - box.top < 1.0) return std::nullopt;
  const double reach = penWidth;
  if (box.right + reach < 0 || box.bottom + reach < 0 || box.left - reach > width ||
      box.top - reach > height) {
    return std::nullopt;
  }
  return box;
}

void EllipseSpans(const Box& box, int firstRow, int lastRow, int columns,
                  const std::function<void(int, int, int)>& span) {
  const double cx = (box.left + box.right) / 2.0;
  const double cy = (box.top + box.bottom) / 2.0;
  const double rx = (box.right - box.left) / 2.0;
  const double ry = (box.bottom - box.top) / 2.0;
  if (!(rx > 0.0) || !(ry > 0.0)) return;
  // The bounds are limited while still doubles, since converting a double outside int's range is
  // undefined.
  const int from = std::max(firstRow, static_cast<int>(std::max(std::floor(box.top), -1.0)));
  const int to = std::min(lastRow, static_cast<int>(std::min(std::ceil(box.bottom), 2.0e9)));
  for (int row = from; row <= to; ++row) {
    // Each row is measured at its pixel centre. In a box from 0 to 4 both ways, row 0 has v =
    // -0.75 and half about 1.32, which gives columns [1, 3).
    const double v = (row + 0.5 - cy) / ry;
    if (v <= -1.0 || v >= 1.0) continue;
    const double half = rx * std::sqrt(1.0 - v * v);
    // Columns c with c + 0.5 inside (cx - half, cx + half).
    const double left = std::ceil(cx - half - 0.5);
    const double right = std::ceil(cx + half - 0.5);
    const int begin = static_cast<int>(std::clamp(left, 0.0, static_cast<double>(columns)));
    const int end = static_cast<int>(std::clamp(right, 0.0, static_cast<double>(columns)));
    if (begin < end) span(row, begin, end);
  }
}

void OutlinedEllipseSpans(const Box& box, int penWidth, int width, int height,
                          const std::function<void(int, int, int, bool)>& span) {
  const int lastRow = height - 1;
  EllipseSpans(box, 0, lastRow, width,
               [&](int row, int from, int to) { span(row, from, to, true); });
  // The inside must come second, as it covers the middle of the first spans. A pen at least half
  // as wide as the box leaves no inside, and EllipseSpans then returns at once.
  const double w = penWidth;
  EllipseSpans({box.left + w, box.top + w, box.right - w, box.bottom - w}, 0, lastRow, width,
               [&](int row, int from, int to) { span(row, from, to, false); });
}

}  // namespace clipping
