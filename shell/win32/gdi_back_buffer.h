#pragma once

#include <array>
#include <string_view>

#include "ports/palette.h"

#include "ports/drawing_surface.h"
#include "shell/win32/gdi_drawing_objects.h"
#include "shell/win32/windows_api.h"

// The back buffer: a memory DC with a compatible bitmap selected, drawn on with the
// program's pens and brushes. It never touches the window; the host copies it there in a
// paint.
class GdiBackBuffer : public DrawingSurface {
 public:
  explicit GdiBackBuffer(const GdiDrawingObjects& objects) : objects_(objects) {}
  GdiBackBuffer(const GdiBackBuffer&) = delete;
  GdiBackBuffer& operator=(const GdiBackBuffer&) = delete;
  ~GdiBackBuffer() override {
    Release();
    ReleaseScaledObjects();
  }

  // A bitmap and a memory DC, both compatible with the window's paint surface.
  void Create(HDC paintSurface, int width, int height);
  // A new bitmap of the new size, compatible with the memory DC, replaces the old one.
  void Resize(int width, int height);
  void CopyTo(HDC target, int width, int height) const;
  // Draws the program's pixels this many times larger: coordinates scaled to the middle of
  // each program pixel's block, pens a whole number of pixels wide, so lines stay sharp (not
  // every GDI scales pens under a world transform), and text in a font as much larger. At 1
  // the calls go to GDI as they come, pixel for pixel.
  void SetScale(double scale);
  void Release();
  bool exists() const { return memoryDC_ != nullptr; }

  void FillLightGrey(int left, int top, int right, int bottom) override;
  void SelectPen(int pen) override;
  void SelectBrush(int player) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;

 private:
  // A program coordinate in the bitmap's pixels: the first pixel of its block, or, for a
  // line, the pixel where a pen of the scaled width is centred on the program pixel.
  int Scaled(int v) const;
  int LineScaled(int v) const;
  // Pens and the default font for the scale; none at 1.
  void CreateScaledObjects();
  void ReleaseScaledObjects();

  const GdiDrawingObjects& objects_;
  HDC memoryDC_ = nullptr;
  HBITMAP backBitmap_ = nullptr;
  double scale_ = 1.0;
  int selectedPen_ = 0;
  std::array<HPEN, palette::kPens.size()> scaledPens_{};
  HFONT scaledFont_ = nullptr;
};
