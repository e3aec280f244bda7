/*
 * Builds pixmaps from embedded images named by icon id and size; a missing image gives a null
 * pixmap.
 */
#include "shell/qt/icons.h"

#include <QString>

#include "shell/resources/resource_ids.h"

QPixmap IconImage(int iconId, int size) {
  return QPixmap(QStringLiteral(":/icons/qub-%1-%2.png").arg(iconId).arg(size));
}

QIcon WindowIcon() {
  QIcon icon;
  icon.addPixmap(IconImage(res::kAppIcon, 32));
  icon.addPixmap(IconImage(res::kSmallIcon, 16));
  return icon;
}
