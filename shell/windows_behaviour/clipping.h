#pragma once

#include <functional>
#include <optional>

// Geometry that keeps absurd coordinates away from the painter. The renderer passes on
// whatever a projection gives (a point near the viewer lands billions of pixels away), and
// a raster engine with fixed-point coordinates would overflow or crawl on such input. Every
// window's back buffer draws through these, so a frame shows the same on all of them.
namespace clipping {

struct Box {
  double left, top, right, bottom;
};

struct Segment {
  double x0, y0, x1, y1;
};

// Clipped lines end this far outside the client area, so their cut ends never show.
inline constexpr double kLineMargin = 4.0;
// Beyond this many pixels from the client area the painter gets clipped geometry only.
inline constexpr double kSafeCoordinate = 16384.0;

// The part of the segment inside the box (Liang-Barsky), or nullopt if none is. A segment
// wholly inside comes back exactly as it went in.
std::optional<Segment> ClipSegment(Segment segment, const Box& box);

// The part of a line that a client area of width x height can show (its margin included).
std::optional<Segment> ClipToClient(Segment segment, int width, int height);

// True when every coordinate lies within +-limit: safe to hand to the painter as it is.
bool WithinLimit(const Box& box, double limit);

// The box of an ellipse as GDI takes it, in either orientation, or nullopt when it draws
// nothing on a client area of width x height: an empty box, or one whose outline of
// penWidth cannot reach the area.
std::optional<Box> EllipseBox(int left, int top, int right, int bottom, int penWidth, int width,
                              int height);

// The rows of an axis-aligned ellipse inscribed in box, as horizontal spans: for each row y
// from firstRow to lastRow that the ellipse covers, the span [from, to) of pixel columns
// whose centres lie inside it, already limited to [0, columns). Rows the ellipse misses and
// empty spans are left out. Works in doubles, so a box of any size costs one step per row.
void EllipseSpans(const Box& box, int firstRow, int lastRow, int columns,
                  const std::function<void(int row, int from, int to)>& span);

// A ball far larger than the client area (it sits almost at the viewer), row by row on a
// client area of width x height: first the spans of the whole ellipse in the pen's colour
// (outline true), then those of the ellipse inset by penWidth in the brush's (outline
// false), so that the outline is the ring between them.
void OutlinedEllipseSpans(const Box& box, int penWidth, int width, int height,
                          const std::function<void(int row, int from, int to, bool outline)>& span);

}  // namespace clipping
