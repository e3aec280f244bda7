#include "shell/win32/gdi_back_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Scaled coordinates stay within what GDI takes (27 bits); the program's own may be any int.
constexpr double kLimit = (1 << 27) - 1;

// A bitmap of an empty client area (a minimised window) is made 1 x 1: a compatible bitmap
// of size 0 is a monochrome one, and the next resize, compatible with the memory DC and so
// with that bitmap, would leave the back buffer monochrome for good.
int AtLeastOne(int extent) {
  return std::max(extent, 1);
}

}  // namespace

void GdiBackBuffer::Create(HDC paintSurface, int width, int height) {
  Release();
  backBitmap_ = CreateCompatibleBitmap(paintSurface, AtLeastOne(width), AtLeastOne(height));
  memoryDC_ = CreateCompatibleDC(paintSurface);
  SelectObject(memoryDC_, backBitmap_);
}

void GdiBackBuffer::Resize(int width, int height) {
  if (!memoryDC_) return;
  HBITMAP newBitmap = CreateCompatibleBitmap(memoryDC_, AtLeastOne(width), AtLeastOne(height));
  SelectObject(memoryDC_, newBitmap);
  if (backBitmap_) DeleteObject(backBitmap_);
  backBitmap_ = newBitmap;
}

void GdiBackBuffer::CopyTo(HDC target, int width, int height) const {
  if (!memoryDC_ || !target) return;
  BitBlt(target, 0, 0, width, height, memoryDC_, 0, 0, SRCCOPY);
}

void GdiBackBuffer::SetScale(double scale) {
  if (scale == scale_ && scale == 1.0) return;  // GDI's own objects, as they were
  if (scale != scale_) {
    scale_ = scale;
    if (memoryDC_) {
      SelectObject(memoryDC_, GetStockObject(BLACK_PEN));
      SelectObject(memoryDC_, GetStockObject(SYSTEM_FONT));
    }
    ReleaseScaledObjects();
    if (scale != 1.0) CreateScaledObjects();
  }
  // Into the surface, a new one too.
  SelectPen(selectedPen_);
  if (memoryDC_ && scaledFont_) SelectObject(memoryDC_, scaledFont_);
}

void GdiBackBuffer::CreateScaledObjects() {
  for (std::size_t i = 0; i < scaledPens_.size(); ++i) {
    const palette::Pen pen = palette::kPens[i];
    const int width = std::max(1, static_cast<int>(std::lround(pen.width * scale_)));
    const COLORREF colour =
        RGB((pen.colour >> 16) & 0xFF, (pen.colour >> 8) & 0xFF, pen.colour & 0xFF);
    scaledPens_[i] = CreatePen(PS_SOLID, width, colour);
  }
  // The memory surface's default font, as much larger.
  LOGFONTA font{};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  font.lfHeight = static_cast<LONG>(std::lround(font.lfHeight * scale_));
  font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth * scale_));
  scaledFont_ = CreateFontIndirectA(&font);
}

void GdiBackBuffer::ReleaseScaledObjects() {
  for (HPEN& pen : scaledPens_) {
    if (pen) DeleteObject(pen);
    pen = nullptr;
  }
  if (scaledFont_) DeleteObject(scaledFont_);
  scaledFont_ = nullptr;
}

int GdiBackBuffer::Scaled(int v) const {
  if (scale_ == 1.0) return v;
  return static_cast<int>(std::clamp(std::floor(v * scale_ + 0.5), -kLimit, kLimit));
}

int GdiBackBuffer::LineScaled(int v) const {
  if (scale_ == 1.0) return v;
  return static_cast<int>(std::clamp(std::floor((v + 0.5) * scale_), -kLimit, kLimit));
}

void GdiBackBuffer::Release() {
  // Deleting the DC first leaves the bitmap unselected, so it can be deleted too.
  if (memoryDC_) DeleteDC(memoryDC_);
  memoryDC_ = nullptr;
  if (backBitmap_) DeleteObject(backBitmap_);
  backBitmap_ = nullptr;
}

void GdiBackBuffer::FillLightGrey(int left, int top, int right, int bottom) {
  const RECT rect{Scaled(left), Scaled(top), Scaled(right), Scaled(bottom)};
  FillRect(memoryDC_, &rect, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

void GdiBackBuffer::SelectPen(int pen) {
  HPEN handle = objects_.Pen(pen);
  if (!handle) return;
  selectedPen_ = pen;
  if (scale_ != 1.0 && scaledPens_[static_cast<std::size_t>(pen)]) {
    handle = scaledPens_[static_cast<std::size_t>(pen)];
  }
  if (memoryDC_) SelectObject(memoryDC_, handle);
}

void GdiBackBuffer::SelectBrush(int player) {
  // Brush 0 is "none": the renderer never fills with it, and selecting nothing keeps the
  // DC's current brush.
  if (HBRUSH handle = objects_.Brush(player)) SelectObject(memoryDC_, handle);
}

void GdiBackBuffer::MoveTo(int x, int y) {
  MoveToEx(memoryDC_, LineScaled(x), LineScaled(y), nullptr);
}

void GdiBackBuffer::LineTo(int x, int y) {
  ::LineTo(memoryDC_, LineScaled(x), LineScaled(y));
}

void GdiBackBuffer::Ellipse(int left, int top, int right, int bottom) {
  ::Ellipse(memoryDC_, Scaled(left), Scaled(top), Scaled(right), Scaled(bottom));
}

void GdiBackBuffer::TextOut(int x, int y, std::string_view text) {
  const auto length = text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(text.size());
  TextOutA(memoryDC_, Scaled(x), Scaled(y), text.data(), length);
}
