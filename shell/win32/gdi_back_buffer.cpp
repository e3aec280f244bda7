#include "shell/win32/gdi_back_buffer.h"

#include <algorithm>
#include <limits>

namespace {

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
  if (!memoryDC_) return;
  if (scale == 1.0) {
    // The advanced mode draws rectangles and ellipses one pixel larger: back to plain.
    ModifyWorldTransform(memoryDC_, nullptr, MWT_IDENTITY);
    SetGraphicsMode(memoryDC_, GM_COMPATIBLE);
    return;
  }
  SetGraphicsMode(memoryDC_, GM_ADVANCED);
  const auto factor = static_cast<FLOAT>(scale);
  const XFORM transform{factor, 0.0f, 0.0f, factor, 0.0f, 0.0f};
  SetWorldTransform(memoryDC_, &transform);
}

void GdiBackBuffer::Release() {
  // Deleting the DC first leaves the bitmap unselected, so it can be deleted too.
  if (memoryDC_) DeleteDC(memoryDC_);
  memoryDC_ = nullptr;
  if (backBitmap_) DeleteObject(backBitmap_);
  backBitmap_ = nullptr;
}

void GdiBackBuffer::FillLightGrey(int left, int top, int right, int bottom) {
  const RECT rect{left, top, right, bottom};
  FillRect(memoryDC_, &rect, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

void GdiBackBuffer::SelectPen(int pen) {
  if (HPEN handle = objects_.Pen(pen)) SelectObject(memoryDC_, handle);
}

void GdiBackBuffer::SelectBrush(int player) {
  // Brush 0 is "none": the renderer never fills with it, and selecting nothing keeps the
  // DC's current brush.
  if (HBRUSH handle = objects_.Brush(player)) SelectObject(memoryDC_, handle);
}

void GdiBackBuffer::MoveTo(int x, int y) {
  MoveToEx(memoryDC_, x, y, nullptr);
}

void GdiBackBuffer::LineTo(int x, int y) {
  ::LineTo(memoryDC_, x, y);
}

void GdiBackBuffer::Ellipse(int left, int top, int right, int bottom) {
  ::Ellipse(memoryDC_, left, top, right, bottom);
}

void GdiBackBuffer::TextOut(int x, int y, std::string_view text) {
  const auto length = text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(text.size());
  TextOutA(memoryDC_, x, y, text.data(), length);
}
