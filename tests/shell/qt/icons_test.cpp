#include "shell/qt/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "shell/resources/resource_ids.h"

namespace {

struct IconImageCase {
  int iconId;
  int size;
};

// An icon whose picture reaches past its bitmap shows a shape cut off at the edge: a ball
// with its fill or shade on the border instead of its outline. Only the black outline (or
// nothing) may touch the edge.
std::vector<std::string> CutAtTheEdge(const QImage& image) {
  std::vector<std::string> cut;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
      const QRgb pixel = image.pixel(x, y);
      if (edge && qAlpha(pixel) != 0 && (pixel & 0xFFFFFFu) != 0) {
        cut.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") #" +
                      QString::number(pixel & 0xFFFFFFu, 16).toStdString());
      }
    }
  }
  return cut;
}

TEST(Icons, EveryLargeImageIsWholeInsideItsBitmap) {
  // The About box shows both 32-px images, scaled up with the screen; the window icon's
  // large image is 107's.
  for (const IconImageCase icon :
       {IconImageCase{res::kAppIcon, 32}, IconImageCase{res::kAboutIcon, 32}}) {
    const QImage image = IconImage(icon.iconId, icon.size).toImage();
    ASSERT_EQ(image.size(), QSize(icon.size, icon.size)) << icon.iconId;
    EXPECT_EQ(CutAtTheEdge(image), std::vector<std::string>{}) << "icon " << icon.iconId;
  }
}

}  // namespace
