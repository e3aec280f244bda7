#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <string_view>

#include "ports/drawing_surface.h"
#include "shell/windows_behaviour/clipping.h"

// The back buffer of the Qt window: a QImage of the client size, drawn on as a fresh GDI
// memory surface would be (black pen, white brush and opaque black-on-white text until the
// renderer selects otherwise). Coordinates are the client's pixel corners as in GDI; the
// image has the screen's device pixel ratio, so on a high-DPI screen the same drawing is
// rasterised at the screen's resolution. In antialiased mode strokes run through pixel
// centres so that lines of width 1 stay crisp.
class ImageSurface : public DrawingSurface {
 public:
  explicit ImageSurface(bool antialiased = true);

  // A new image of this client size replaces the old one, with devicePixelRatio image pixels
  // to a client pixel; its pixels start black, as a new bitmap's would. The selected pen,
  // brush and current position are kept.
  void Resize(int width, int height, qreal devicePixelRatio = 1.0);
  void Release();
  const QImage& image() const { return image_; }
  bool antialiased() const { return antialiased_; }

  void FillLightGrey(int left, int top, int right, int bottom) override;
  void SelectPen(int pen) override;
  void SelectBrush(int player) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;

 private:
  void FillHugeEllipse(const clipping::Box& box);

  QImage image_;
  int width_ = 0;  // the client size the image stands for
  int height_ = 0;
  bool antialiased_;
  QColor penColour_{Qt::black};
  int penWidth_ = 1;
  QColor brushColour_{Qt::white};
  QPoint current_{0, 0};
};
