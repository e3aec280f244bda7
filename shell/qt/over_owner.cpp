#include "shell/qt/over_owner.h"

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
  box.move(placed.x, placed.y);  // a top-level widget's position is its frame's
}
