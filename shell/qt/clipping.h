#pragma once

#include <functional>
#include <optional>

// Geometry that keeps absurd coordinates away from the painter. The renderer passes on
// whatever a projection gives (a point near the viewer lands billions of pixels away), and
// a raster engine with fixed-point coordinates would overflow or crawl on such input.
namespace clipping {

struct Box {
  double left, top, right, bottom;
};

struct Segment {
  double x0, y0, x1, y1;
};

// The part of the segment inside the box (Liang-Barsky), or nullopt if none is.
std::optional<Segment> ClipSegment(Segment segment, const Box& box);

// True when every coordinate lies within +-limit: safe to hand to the painter as it is.
bool WithinLimit(const Box& box, double limit);

// The rows of an axis-aligned ellipse inscribed in box, as horizontal spans: for each row y
// from firstRow to lastRow that the ellipse covers, the span [from, to) of pixel columns
// whose centres lie inside it, already limited to [0, columns). Rows the ellipse misses and
// empty spans are left out. Works in doubles, so a box of any size costs one step per row.
void EllipseSpans(const Box& box, int firstRow, int lastRow, int columns,
                  const std::function<void(int row, int from, int to)>& span);

}  // namespace clipping
