/*
 * Loads icon images from the program's Qt resources and describes them in words.
 */
#include "shell/qt/icons.h"

#include <QString>

#include "shell/resources/resource_ids.h"

QPixmap IconImage(int iconId, int size) {
  // Icon 107 at size 32 is ":/icons/qub-107-32.png"; a path with no image gives a null pixmap.
  return QPixmap(QStringLiteral(":/icons/qub-%1-%2.png").arg(iconId).arg(size));
}

QIcon WindowIcon() {
  QIcon icon;
  icon.addPixmap(IconImage(res::kAppIcon, 32));
  icon.addPixmap(IconImage(res::kSmallIcon, 16));
  return icon;
}

QString IconDescription(int iconId) {
  switch (iconId) {
    case res::kAppIcon:
    case res::kSmallIcon:
      return QStringLiteral("QUB icon: four red balls in a row over the board");
    case res::kAboutIcon:
      return QStringLiteral("A red ball and a blue ball under the pyramid");
    default:
      return {};
  }
}
