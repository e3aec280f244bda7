#include "shell/qt/image_surface.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr QRgb kGrey = qRgb(192, 192, 192);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);

QRgb Pixel(const ImageSurface& surface, int x, int y) {
  return surface.image().pixel(x, y) | 0xFF000000u;
}

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000u) == colour;
  }
  return count;
}

bool Dark(QRgb c) {
  return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
}

// Every test runs with both the antialiased and the aliased painter.
class ImageSurfaceTest : public ::testing::TestWithParam<bool> {
 protected:
  ImageSurfaceTest() : surface(GetParam()) {
    surface.Resize(100, 80);
    surface.FillLightGrey(0, 0, 100, 80);
  }
  ImageSurface surface;
};

TEST_P(ImageSurfaceTest, NewBitmapIsBlackAndFillIsTheStockLightGreyClippedToTheImage) {
  ImageSurface fresh(GetParam());
  fresh.Resize(10, 10);
  EXPECT_EQ(CountPixels(fresh.image(), kBlack), 100);
  fresh.FillLightGrey(-5, -5, 3, 2);  // reaches past the top-left corner
  fresh.FillLightGrey(8, 8, INT_MAX, INT_MAX);
  fresh.FillLightGrey(6, 6, 4, 9);  // inverted: nothing
  EXPECT_EQ(CountPixels(fresh.image(), kGrey), 3 * 2 + 2 * 2);
  EXPECT_EQ(Pixel(fresh, 0, 0), kGrey);
  EXPECT_EQ(Pixel(fresh, 9, 9), kGrey);
  EXPECT_EQ(Pixel(fresh, 5, 7), kBlack);
}

TEST_P(ImageSurfaceTest, PensDrawTheirColoursAndUnknownPensKeepTheCurrentOne) {
  surface.SelectPen(1);
  surface.MoveTo(10, 20);
  surface.LineTo(90, 20);
  EXPECT_EQ(Pixel(surface, 50, 20), kRed);
  EXPECT_EQ(Pixel(surface, 50, 22), kGrey);
  surface.SelectPen(7);  // no such pen
  surface.MoveTo(10, 30);
  surface.LineTo(90, 30);
  EXPECT_EQ(Pixel(surface, 50, 30), kRed);
  surface.SelectPen(2);
  surface.LineTo(90, 70);  // from the end of the previous line
  EXPECT_EQ(Pixel(surface, 90, 50), kBlue);
  surface.SelectPen(0);
  surface.MoveTo(5, 75);
  surface.LineTo(95, 75);
  EXPECT_EQ(Pixel(surface, 50, 75), kBlack);
}

TEST_P(ImageSurfaceTest, EllipseIsFilledWithTheBrushAndOutlinedWithThePen) {
  surface.SelectPen(0);
  surface.SelectBrush(2);
  surface.Ellipse(10, 10, 51, 51);
  EXPECT_EQ(Pixel(surface, 30, 30), kBlue);
  EXPECT_TRUE(Dark(Pixel(surface, 10, 30)));  // the outline on the box's left edge
  EXPECT_TRUE(Dark(Pixel(surface, 30, 50)));  // and on its last row
  EXPECT_EQ(Pixel(surface, 8, 30), kGrey);    // nothing outside the box
  EXPECT_EQ(Pixel(surface, 30, 52), kGrey);
  EXPECT_EQ(Pixel(surface, 12, 12), kGrey);  // the box's corner is outside the circle
  surface.SelectBrush(0);                    // "none": the red brush is not replaced
  surface.SelectBrush(1);
  surface.SelectBrush(0);
  surface.Ellipse(60, 10, 90, 40);
  EXPECT_EQ(Pixel(surface, 75, 25), kRed);
}

TEST_P(ImageSurfaceTest, HighlightPenOutlinesInYellowTwoPixelsWide) {
  surface.SelectPen(DrawingSurface::kHighlightPen);
  surface.SelectBrush(1);
  surface.Ellipse(20, 20, 61, 61);
  EXPECT_EQ(Pixel(surface, 40, 40), kRed);
  EXPECT_EQ(Pixel(surface, 20, 40), kYellow);
  EXPECT_GE(CountPixels(surface.image(), kYellow), 100);  // a ring around 40 pixels across
}

TEST_P(ImageSurfaceTest, InvertedBoxDrawsAsTheNormalOneAndAnEmptyBoxDrawsNothing) {
  ImageSurface normal(GetParam());
  normal.Resize(100, 80);
  normal.FillLightGrey(0, 0, 100, 80);
  normal.SelectBrush(1);
  normal.Ellipse(20, 10, 60, 50);
  surface.SelectBrush(1);
  surface.Ellipse(60, 50, 20, 10);
  EXPECT_EQ(surface.image(), normal.image());

  const QImage before = normal.image().copy();
  normal.Ellipse(40, 30, 40, 30);  // radius 0
  normal.Ellipse(40, 30, 40, 70);  // no width
  EXPECT_EQ(normal.image(), before);
}

TEST_P(ImageSurfaceTest, HugeCoordinatesAreDrawnClippedWithoutHanging) {
  surface.SelectPen(1);
  surface.MoveTo(INT_MIN, 40);
  surface.LineTo(INT_MAX, 40);
  for (int x : {0, 50, 99}) EXPECT_EQ(Pixel(surface, x, 40), kRed) << x;

  // A line far off the image, and one whose clipped part stays outside, draw nothing.
  const QImage lined = surface.image().copy();
  surface.MoveTo(INT_MIN, INT_MIN);
  surface.LineTo(INT_MIN, INT_MAX);
  surface.MoveTo(-2000000000, -1000000000);
  surface.LineTo(2000000000, -999999999);
  EXPECT_EQ(surface.image(), lined);

  // A ball at the viewer: its box is larger than anything, and it covers the window.
  surface.SelectPen(0);
  surface.SelectBrush(2);
  surface.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(CountPixels(surface.image(), kBlue), 100 * 80);
}

TEST_P(ImageSurfaceTest, HugeEllipseCrossingTheImageShowsItsEdge) {
  surface.SelectPen(0);
  surface.SelectBrush(1);
  // Its leftmost point is at x = 50 on row 40; near there the outline is almost upright.
  surface.Ellipse(50, 40 - 1000000000, 50 + 2000000000, 40 + 1000000000);
  EXPECT_EQ(Pixel(surface, 45, 40), kGrey);
  EXPECT_EQ(Pixel(surface, 50, 40), kBlack);
  EXPECT_EQ(Pixel(surface, 60, 40), kRed);
  EXPECT_EQ(Pixel(surface, 99, 0), kRed);

  const QImage before = surface.image().copy();
  surface.Ellipse(200, -1000000000, 2000000000, 1000000000);  // wholly right of the image
  EXPECT_EQ(surface.image(), before);
}

TEST_P(ImageSurfaceTest, TextIsBlackOnAnOpaqueWhiteBackground) {
  surface.SelectBrush(1);
  surface.Ellipse(0, 0, 60, 60);
  surface.TextOut(0, 0, "Watch Mode");
  const QImage line = surface.image().copy(0, 0, 100, 12);
  EXPECT_GT(CountPixels(line, kWhite), 50);
  EXPECT_GT(CountPixels(line, kBlack) + CountPixels(line, qRgb(1, 1, 1)), 5);
  EXPECT_EQ(Pixel(surface, 30, 40), kRed);  // below the text line the ball shows
  surface.TextOut(INT_MIN, INT_MAX, "far away");
  surface.TextOut(INT_MAX, 0, "far away");
}

TEST_P(ImageSurfaceTest, EmptySurfaceTakesEveryCall) {
  ImageSurface empty(GetParam());
  empty.Resize(0, 300);  // a minimised window
  empty.FillLightGrey(0, 0, 10, 10);
  empty.MoveTo(0, 0);
  empty.LineTo(10, 10);
  empty.Ellipse(0, 0, 10, 10);
  empty.TextOut(0, 0, "Watch Mode");
  EXPECT_TRUE(empty.image().isNull());
}

INSTANTIATE_TEST_SUITE_P(Painters, ImageSurfaceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Antialiased" : "Aliased"; });

}  // namespace
