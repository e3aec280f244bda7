#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icons by resource id (107, 108, 130), from the images in the resources.
QPixmap IconImage(int iconId, int size);
// The window icon: icon 107's large image with icon 108 as the small one.
QIcon WindowIcon();
// What the icon shows, for a screen reader.
QString IconDescription(int iconId);
