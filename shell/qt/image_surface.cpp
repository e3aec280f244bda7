#include "shell/qt/image_surface.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cstdint>

#include "ports/palette.h"
#include "shell/qt/latin1.h"
#include "shell/windows_behaviour/clipping.h"

namespace {

// A palette colour, opaque.
QColor Colour(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

ImageSurface::ImageSurface(bool antialiased) : antialiased_(antialiased) {}

void ImageSurface::Resize(int width, int height, qreal devicePixelRatio) {
  if (width <= 0 || height <= 0 || !(devicePixelRatio > 0)) {
    Release();
    return;
  }
  width_ = width;
  height_ = height;
  image_ = QImage(qCeil(width * devicePixelRatio), qCeil(height * devicePixelRatio),
                  QImage::Format_RGB32);
  // Painted on in the client's coordinates, rasterised at the screen's resolution.
  image_.setDevicePixelRatio(devicePixelRatio);
  image_.fill(Qt::black);
}

void ImageSurface::Release() {
  image_ = QImage();
  width_ = height_ = 0;
}

void ImageSurface::FillLightGrey(int left, int top, int right, int bottom) {
  if (image_.isNull()) return;
  const int l = std::max(left, 0);
  const int t = std::max(top, 0);
  const int r = std::min(right, width_);
  const int b = std::min(bottom, height_);
  if (l >= r || t >= b) return;
  QPainter painter(&image_);
  painter.fillRect(QRect(l, t, r - l, b - t), Colour(palette::kLightGrey));
}

void ImageSurface::SelectPen(int pen) {
  // Like SelectObject with an unknown handle: the current pen stays.
  const std::optional<palette::Pen> chosen = palette::PenFor(pen);
  if (!chosen) return;
  penColour_ = Colour(chosen->colour);
  penWidth_ = chosen->width;
}

void ImageSurface::SelectBrush(int player) {
  // Brush 0 is "none": selecting it keeps the current brush.
  if (const std::optional<std::uint32_t> colour = palette::BrushFor(player)) {
    brushColour_ = Colour(*colour);
  }
}

void ImageSurface::MoveTo(int x, int y) {
  current_ = QPoint(x, y);
}

void ImageSurface::LineTo(int x, int y) {
  const QPoint from = current_;
  current_ = QPoint(x, y);
  if (image_.isNull()) return;
  const auto clipped = clipping::ClipToClient(
      {double(from.x()), double(from.y()), double(x), double(y)}, width_, height_);
  if (!clipped) return;
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, antialiased_);
  const qreal ratio = image_.devicePixelRatio();
  if (antialiased_ && ratio != 1.0) {
    // Several image pixels to a client pixel: stroked in image pixels, through the client
    // pixels' centres, a whole number of them wide with its edges on pixel borders, so that
    // no line is smeared over a pixel it only touches.
    const int width = std::max(1, qRound(penWidth_ * ratio));
    const auto snap = [&](double v) {
      return qRound((v + 0.5) * ratio - width / 2.0) + width / 2.0;
    };
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.setPen(QPen(penColour_, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(snap(clipped->x0), snap(clipped->y0)),
                     QPointF(snap(clipped->x1), snap(clipped->y1)));
    return;
  }
  painter.setPen(QPen(penColour_, penWidth_, Qt::SolidLine, Qt::FlatCap));
  const double offset = antialiased_ ? 0.5 : 0.0;
  painter.drawLine(QPointF(clipped->x0 + offset, clipped->y0 + offset),
                   QPointF(clipped->x1 + offset, clipped->y1 + offset));
}

void ImageSurface::Ellipse(int left, int top, int right, int bottom) {
  if (image_.isNull()) return;
  const auto box = clipping::EllipseBox(left, top, right, bottom, penWidth_, width_, height_);
  if (!box) return;
  const auto [l, t, r, b] = *box;
  if (!clipping::WithinLimit(*box, clipping::kSafeCoordinate)) {
    FillHugeEllipse(*box);
    return;
  }
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, antialiased_);
  painter.setPen(QPen(penColour_, penWidth_));
  painter.setBrush(brushColour_);
  // The outline runs through the centres of the box's outermost pixels, [left, right).
  const double inset = antialiased_ ? 0.5 : 0.0;
  painter.drawEllipse(QRectF(l + inset, t + inset, r - l - 1.0, b - t - 1.0));
}

void ImageSurface::FillHugeEllipse(const clipping::Box& box) {
  QPainter painter(&image_);
  clipping::OutlinedEllipseSpans(
      box, penWidth_, width_, height_, [&](int row, int from, int to, bool outline) {
        painter.fillRect(QRect(from, row, to - from, 1), outline ? penColour_ : brushColour_);
      });
}

void ImageSurface::TextOut(int x, int y, std::string_view text) {
  if (image_.isNull() || text.empty()) return;
  // Nothing that starts beyond the image, or so far before it that a line could not reach it,
  // can show.
  if (x >= width_ || y >= height_ || x < -clipping::kSafeCoordinate ||
      y < -clipping::kSafeCoordinate) {
    return;
  }
  const QString line = Latin1(text);
  const QFont font = QGuiApplication::font();
  const QFontMetrics metrics(font);
  QPainter painter(&image_);
  painter.setFont(font);
  // A fresh memory surface writes black text on an opaque white background.
  painter.fillRect(QRect(x, y, metrics.horizontalAdvance(line), metrics.height()), Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(x, y + metrics.ascent()), line);
}
