#include "shell/qt/over_owner.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/windows_behaviour/box_placement.h"

namespace {

PixelRect ToPixelRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

void PlaceOverOwner(QWidget& box) {
  QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
  if (!owner) return;
  // Before it is shown the box has no frame yet; the manager gives it one like its owner's.
  const QSize frame = owner->frameGeometry().size() - owner->geometry().size();
  const QSize outer = box.size() + frame;
  const QScreen* screen = owner->screen();
  const PixelRect area = screen ? ToPixelRect(screen->availableGeometry())
                                : PixelRect{0, 0, outer.width(), outer.height()};
  const PixelRect placed = box_placement::CentredOver({0, 0, outer.width(), outer.height()},
                                                      ToPixelRect(owner->frameGeometry()), area);
  // On X11, until the manager has framed it, a window's position is its client area's: the
  // frame goes above and to the left of it. Elsewhere the position is the frame's.
  const QPoint inset = QGuiApplication::platformName() == QStringLiteral("xcb")
                           ? owner->geometry().topLeft() - owner->frameGeometry().topLeft()
                           : QPoint(0, 0);
  box.move(placed.x + inset.x(), placed.y + inset.y());
}
