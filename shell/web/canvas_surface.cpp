#include "shell/web/canvas_surface.h"

#include <emscripten/emscripten.h>

// The drawing itself is the page's (page/qub_page.js): each call goes straight to it.
EM_JS(void, qub_canvas_begin_frame, (), { Module.qubPage.surface.startFrame(); });
EM_JS(void, qub_canvas_fill, (int l, int t, int r, int b),
      { Module.qubPage.surface.fill(l, t, r, b); });
EM_JS(void, qub_canvas_pen, (int pen), { Module.qubPage.surface.pen(pen); });
EM_JS(void, qub_canvas_brush, (int player), { Module.qubPage.surface.brush(player); });
EM_JS(void, qub_canvas_move_to, (int x, int y), { Module.qubPage.surface.moveTo(x, y); });
EM_JS(void, qub_canvas_line_to, (int x, int y), { Module.qubPage.surface.lineTo(x, y); });
EM_JS(void, qub_canvas_ellipse, (int l, int t, int r, int b),
      { Module.qubPage.surface.ellipse(l, t, r, b); });
EM_JS(void, qub_canvas_text, (int x, int y, const char* text, int length),
      { Module.qubPage.surface.text(x, y, UTF8ToString(text, length)); });

void CanvasSurface::BeginFrame() {
  qub_canvas_begin_frame();
}

void CanvasSurface::FillLightGrey(int left, int top, int right, int bottom) {
  qub_canvas_fill(left, top, right, bottom);
}

void CanvasSurface::SelectPen(int pen) {
  qub_canvas_pen(pen);
}

void CanvasSurface::SelectBrush(int player) {
  qub_canvas_brush(player);
}

void CanvasSurface::MoveTo(int x, int y) {
  qub_canvas_move_to(x, y);
}

void CanvasSurface::LineTo(int x, int y) {
  qub_canvas_line_to(x, y);
}

void CanvasSurface::Ellipse(int left, int top, int right, int bottom) {
  qub_canvas_ellipse(left, top, right, bottom);
}

void CanvasSurface::TextOut(int x, int y, std::string_view text) {
  qub_canvas_text(x, y, text.data(), static_cast<int>(text.size()));
}
