#include "shell/qt/board_widget.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "shell/board_name.h"
#include "shell/qt/accessible_board.h"
#include "shell/qt/latin1.h"
#include "shell/qt/mouse_params.h"
#include "shell/qt/virtual_keys.h"
#include "shell/resources/resource_ids.h"

namespace {
constexpr std::uintptr_t kSizeRestored = 0;
constexpr std::uintptr_t kAcceleratorSource = 1u << 16;  // high word of an accelerator command
}  // namespace

BoardWidget::BoardWidget(QWidget* parent) : QWidget(parent) {
  // Before anything asks Qt what the board is.
  InstallAccessibleBoard();
  // Every paint copies the whole back buffer: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Its name stays: what happens is told by the announcements.
  setAccessibleName(Latin1(BoardAccessibleName(res::kTitle)));
}

void BoardWidget::Announce(const QString& line, bool alert) {
  auto* board = dynamic_cast<AccessibleBoard*>(QAccessible::queryAccessibleInterface(this));
  if (board) board->PolesChanged();
  // A screen reader may keep quiet about a description equal to the one before (two new games
  // in a row): a trailing space, which nobody hears, tells the two apart.
  announcement_ = line == announcement_ ? line + QLatin1Char(' ') : line;
  QAccessibleEvent described(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
  if (board) board->Announced();
  if (alert) {
    QAccessibleEvent alerted(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerted);
  }
}

void BoardWidget::PressPole(int pole) {
  QTimer::singleShot(0, this, [this, pole] {
    if (!reading_) return;
    const std::optional<QPoint> point = reading_->PolePoint(pole);
    if (!point) {
      Announce(reading_->HiddenPoleText(pole), false);
      return;
    }
    // A mouse player sees a click that plays no ball do nothing; a screen reader hears why.
    const QString noBall = reading_->NoBallText(pole);
    const std::intptr_t where = PointParam(point->x(), point->y());
    Send(msg::kLButtonDown, mk::kLeftButton, where);
    Send(msg::kLButtonUp, 0, where);
    if (!noBall.isEmpty() && reading_) Announce(noBall, false);
  });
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
