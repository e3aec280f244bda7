/*
 * Brings a minimised box or owner window back: one filter sits on both, and the first minimise it
 * sees while the box is visible queues Restore for a later pass of the event loop.
 */
#include "shell/qt/stay_in_sight.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

StayInSight::StayInSight(QWidget& box) : QObject(&box), box_(&box) {
  box.installEventFilter(this);
  if (QWidget* owner = box.parentWidget()) {
    window_ = owner->window();
    window_->installEventFilter(this);
  }
}

bool StayInSight::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !restorePending_) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isMinimized() && box_ && box_->isVisible()) {
      // Once the state change is through: the window system reports it before it is done.
      restorePending_ = true;
      QTimer::singleShot(0, this, [this] { Restore(); });
    }
  }
  return QObject::eventFilter(watched, event);
}

void StayInSight::Restore() {
  restorePending_ = false;
  // The box may have been closed or hidden since the event; then nothing is restored, the owner
  // window included.
  if (!box_ || !box_->isVisible()) return;
  for (QWidget* widget : {window_.data(), box_.data()}) {
    if (widget && widget->isMinimized()) {
      widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
      widget->show();
    }
  }
  box_->raise();
  box_->activateWindow();
}
