/*
 * Turns the program's drawing calls into calls on the page's canvas, keeping on this side just
 * what the geometry needs: the size, the pen's width and the current position. Lines and ellipses
 * are clipped or split here before they go out, while fills, text and the pen and brush numbers
 * pass through unchanged. Resize has to come before lines and ellipses, since clipping works
 * against the stored size, which starts at 0 by 0.
 */
#include "shell/web/canvas_surface.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "ports/palette.h"
#include "shell/windows_behaviour/clipping.h"

// The drawing itself is the page's (page/surface.js): each call goes straight to it.
EM_JS(void, qub_canvas_begin_frame, (), { Module.qubPage.surface.startFrame(); });
EM_JS(void, qub_canvas_fill, (int l, int t, int r, int b),
      { Module.qubPage.surface.fill(l, t, r, b); });
EM_JS(void, qub_canvas_pen, (int pen), { Module.qubPage.surface.pen(pen); });
EM_JS(void, qub_canvas_brush, (int player), { Module.qubPage.surface.brush(player); });
EM_JS(void, qub_canvas_line, (int x0, int y0, int x1, int y1),
      { Module.qubPage.surface.line(x0, y0, x1, y1); });
EM_JS(void, qub_canvas_ellipse, (int l, int t, int r, int b),
      { Module.qubPage.surface.ellipse(l, t, r, b); });
EM_JS(void, qub_canvas_span, (int row, int from, int to, int outline),
      { Module.qubPage.surface.span(row, from, to, outline); });
// The palette goes to the page once; -1 stands for the light-grey fill, other kinds are
// pens (with their width) and player brushes by number.
EM_JS(void, qub_canvas_colour, (int kind, int number, int rgb, int width),
      { QubPalette.define(kind, number, rgb, width); });
EM_JS(void, qub_canvas_text, (int x, int y, const char* text, int length),
      { Module.qubPage.surface.text(x, y, UTF8ToString(text, length)); });

namespace {

// A clipped end to the nearest pixel corner, halves upwards as the page's own rounding does.
int ToPixel(double v) {
  // 2.5 gives 3 and -2.5 gives -2; std::round would give -3 there, away from zero.
  return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

CanvasSurface::CanvasSurface() {
  constexpr int kFill = -1;
  constexpr int kPen = 0;
  constexpr int kBrush = 1;
  const auto rgb = [](std::uint32_t colour) { return static_cast<int>(colour); };
  qub_canvas_colour(kFill, 0, rgb(palette::kLightGrey), 0);
  for (int pen = 0; pen < static_cast<int>(palette::kPens.size()); ++pen) {
    const palette::Pen chosen = *palette::PenFor(pen);
    qub_canvas_colour(kPen, pen, rgb(chosen.colour), chosen.width);
  }
  // Pens are numbered from 0 but players from 1, so this loop includes its upper bound.
  for (int player = 1; player <= static_cast<int>(palette::kPlayerBrushes.size()); ++player) {
    qub_canvas_colour(kBrush, player, rgb(*palette::BrushFor(player)), 0);
  }
}

void CanvasSurface::Resize(int width, int height) {
  width_ = width;
  height_ = height;
}

void CanvasSurface::BeginFrame() {
  qub_canvas_begin_frame();
}

void CanvasSurface::FillLightGrey(int left, int top, int right, int bottom) {
  qub_canvas_fill(left, top, right, bottom);
}

// The width is kept because Ellipse needs it for its box and its spans.
void CanvasSurface::SelectPen(int pen) {
  // The page draws a pen it does not know as pen 0.
  penWidth_ = palette::PenFor(pen).value_or(palette::kPens[0]).width;
  qub_canvas_pen(pen);
}

void CanvasSurface::SelectBrush(int player) {
  qub_canvas_brush(player);
}

void CanvasSurface::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void CanvasSurface::LineTo(int x, int y) {
  const clipping::Segment line{double(x_), double(y_), double(x), double(y)};
  // The position moves to the unclipped end, and before the early return, so the next line starts
  // at the true point even when this one lies wholly outside.
  x_ = x;
  y_ = y;
  const auto clipped = clipping::ClipToClient(line, width_, height_);
  if (!clipped) return;
  qub_canvas_line(ToPixel(clipped->x0), ToPixel(clipped->y0), ToPixel(clipped->x1),
                  ToPixel(clipped->y1));
}

void CanvasSurface::Ellipse(int left, int top, int right, int bottom) {
  const auto box = clipping::EllipseBox(left, top, right, bottom, penWidth_, width_, height_);
  if (!box) return;
  // The limit is checked before the casts, so just coordinates within it are narrowed to int; a
  // larger ellipse goes out row by row, each span marked as outline or not.
  if (clipping::WithinLimit(*box, clipping::kSafeCoordinate)) {
    qub_canvas_ellipse(static_cast<int>(box->left), static_cast<int>(box->top),
                       static_cast<int>(box->right), static_cast<int>(box->bottom));
    return;
  }
  clipping::OutlinedEllipseSpans(*box, penWidth_, width_, height_,
                                 [](int row, int from, int to, bool outline) {
                                   qub_canvas_span(row, from, to, outline ? 1 : 0);
                                 });
}

void CanvasSurface::TextOut(int x, int y, std::string_view text) {
  // The view need not end in a zero byte, so its length goes along.
  qub_canvas_text(x, y, text.data(), static_cast<int>(text.size()));
}
