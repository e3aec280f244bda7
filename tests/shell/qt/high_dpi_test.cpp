#include <gtest/gtest.h>

#include <QGuiApplication>

#include "shell/qt/image_surface.h"
#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

// Built with QUB_TEST_SCALE_FACTOR 2: every screen has device pixel ratio 2.
namespace {

// Of the aligned 2 x 2 pixel blocks that hold some line colour (anything but the light
// grey), how many are one colour throughout: all of them in a pixel-doubled picture.
struct BlockCount {
  int inked = 0;
  int uniform = 0;
};

BlockCount CountBlocks(const QImage& image) {
  BlockCount count;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y);
      const QRgb c = image.pixel(x, y + 1), d = image.pixel(x + 1, y + 1);
      const QRgb grey = qRgb(192, 192, 192);
      if ((a | 0xFF000000u) == grey && (b | 0xFF000000u) == grey && (c | 0xFF000000u) == grey &&
          (d | 0xFF000000u) == grey) {
        continue;
      }
      ++count.inked;
      count.uniform += a == b && b == c && c == d;
    }
  }
  return count;
}

TEST(HighDpi, TheBackBufferHasTheScreensPixelsAndTheFrameIsDrawnAtThatResolution) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  BoardWidget& board = program->window().board();
  ASSERT_EQ(board.devicePixelRatioF(), 2.0);
  const QImage& back = program->host().backBuffer().image();
  EXPECT_EQ(back.size(), board.size() * 2);
  EXPECT_EQ(back.devicePixelRatio(), 2.0);
  // The frame itself keeps the client's coordinates.
  EXPECT_EQ(AppTestAccess::view(program->app()).clientWidth, board.width());
  EXPECT_EQ(AppTestAccess::view(program->app()).centerX, board.width() / 2);

  // The first frame's pyramid and grids: a pixel-doubled picture would be uniform in every
  // block.
  const BlockCount blocks = CountBlocks(back.convertToFormat(QImage::Format_RGB32));
  ASSERT_GT(blocks.inked, 200);
  EXPECT_LT(blocks.uniform * 2, blocks.inked) << blocks.uniform << " of " << blocks.inked;

  // What the widget shows is the back buffer, pixel for pixel.
  const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), back.size());
  EXPECT_EQ(shown, back.convertToFormat(QImage::Format_RGB32));
}

// The same strokes at ratio 2 and at ratio 1, doubled: the first are drawn at the finer
// resolution, not upscaled.
TEST(HighDpi, StrokesAtRatioTwoAreRasterisedFinerThanDoubledOnes) {
  auto draw = [](ImageSurface& surface) {
    surface.FillLightGrey(0, 0, 120, 90);
    surface.SelectPen(1);
    surface.MoveTo(5, 80);
    surface.LineTo(115, 10);
    surface.SelectBrush(2);
    surface.Ellipse(40, 20, 80, 60);
  };
  ImageSurface fine;
  fine.Resize(120, 90, 2.0);
  draw(fine);
  ImageSurface coarse;
  coarse.Resize(120, 90);
  draw(coarse);
  ASSERT_EQ(fine.image().size(), QSize(240, 180));
  const QImage doubled =
      coarse.image().scaled(fine.image().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const BlockCount sharp = CountBlocks(fine.image());
  const BlockCount blocky = CountBlocks(doubled);
  EXPECT_EQ(blocky.uniform, blocky.inked);
  // The disc's inside is uniform at any resolution; its outline and the line are not.
  EXPECT_LT(sharp.uniform, blocky.uniform - 100) << sharp.uniform << " of " << sharp.inked;
}

}  // namespace
