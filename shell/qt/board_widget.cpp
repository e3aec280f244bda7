#include "shell/qt/board_widget.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "shell/board_name.h"
#include "shell/qt/latin1.h"
#include "shell/qt/mouse_params.h"
#include "shell/qt/virtual_keys.h"

namespace {
constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kAcceleratorSource = 1u << 16;  // high word of an accelerator command
}  // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
  // Every paint copies the whole back buffer: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void BoardWidget::ShowStatus(const QString& status) {
  const QByteArray latin1 = status.toLatin1();
  const QString name =
      Latin1(BoardAccessibleName({latin1.constData(), static_cast<std::size_t>(latin1.size())}));
  if (name == accessibleName()) return;
  setAccessibleName(name);
  // An alert, so a screen reader says the new status even while the focus stays put.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void BoardWidget::Send(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam) {
  if (sink_) sink_(Message{id, wParam, lParam});
}

void BoardWidget::CopyBackBuffer(const QImage& image, int width, int height) {
  if (!painter_ || image.isNull()) return;
  // The sizes are client pixels; the image may hold more pixels to each of them.
  const qreal ratio = image.devicePixelRatio();
  painter_->drawImage(QRectF(0, 0, width, height), image,
                      QRectF(0, 0, width * ratio, height * ratio));
}

void BoardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_ = &painter;
  Send(msg::kPaint, 0, 0);
  painter_ = nullptr;
  ++paintCount_;
}

void BoardWidget::resizeEvent(QResizeEvent*) {
  Send(msg::kSize, kSizeRestored, PointParam(width(), height()));
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (const std::optional<int> command = AcceleratorCommand(key, modifiers)) {
    Send(msg::kCommand, kAcceleratorSource | static_cast<std::uintptr_t>(*command), 0);
    return;
  }
  // Alt makes system keys: they go to the menu bar's access letters, not the procedure.
  if (modifiers.testFlag(Qt::AltModifier)) {
    event->ignore();
    return;
  }
  if (const auto code = VirtualKeyFor(key, modifiers)) {
    Send(msg::kKeyDown, *code, 0);  // auto-repeat presses come again, as on Windows
  } else {
    event->ignore();
  }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  // A double click arrives as a second press (QWidget's double-click handler calls this).
  if (event->button() == Qt::LeftButton) {
    Send(msg::kLButtonDown, MouseKeyState(*event), MousePointParam(*event));
  } else if (event->button() == Qt::RightButton) {
    Send(msg::kRButtonDown, MouseKeyState(*event), MousePointParam(*event));
  }
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Qt gives the release to the widget that saw the press wherever the pointer is, so a
  // drag ends whenever the button comes up.
  if (event->button() == Qt::LeftButton) {
    Send(msg::kLButtonUp, MouseKeyState(*event), MousePointParam(*event));
  } else if (event->button() == Qt::RightButton) {
    Send(msg::kRButtonUp, MouseKeyState(*event), MousePointParam(*event));
  }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  // Moves count only over the client area, as on Windows without a mouse capture; Qt keeps
  // reporting them from outside while a button is held.
  if (!rect().contains(event->position().toPoint())) return;
  Send(msg::kMouseMove, MouseKeyState(*event), MousePointParam(*event));
}
