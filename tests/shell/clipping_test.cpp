// The geometry every window's back buffer draws through: the lines it clips, the ellipses it
// leaves out and the spans of a ball too large for the painter.
#include "shell/windows_behaviour/clipping.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace {

using clipping::Box;
using clipping::ClipSegment;
using clipping::Segment;

TEST(ClipSegment, KeepsThePartInsideTheBox) {
  const Box box{0, 0, 100, 50};
  struct Case {
    Segment in;
    bool kept;
    Segment out;
  };
  const Case cases[] = {
      {{10, 10, 90, 40}, true, {10, 10, 90, 40}},     // inside
      {{-100, 25, 200, 25}, true, {0, 25, 100, 25}},  // through, horizontal
      {{50, -50, 50, 100}, true, {50, 0, 50, 50}},    // through, vertical
      {{-50, -50, 150, 150}, true, {0, 0, 50, 50}},   // through a corner
      {{-10, 60, 200, 60}, false, {}},                // below, parallel
      {{-10, -10, -1, 80}, false, {}},                // left of it
      {{120, -30, 160, 20}, false, {}},               // misses the corner
      {{INT_MIN, 10, INT_MAX, 10}, true, {0, 10, 100, 10}},
  };
  for (const Case& c : cases) {
    const auto clipped = ClipSegment(c.in, box);
    ASSERT_EQ(clipped.has_value(), c.kept) << c.in.x0 << "," << c.in.y0;
    if (!clipped) continue;
    EXPECT_NEAR(clipped->x0, c.out.x0, 1e-6);
    EXPECT_NEAR(clipped->y0, c.out.y0, 1e-6);
    EXPECT_NEAR(clipped->x1, c.out.x1, 1e-6);
    EXPECT_NEAR(clipped->y1, c.out.y1, 1e-6);
  }
}

TEST(EllipseSpans, CoversThePixelCentresInsideAndStaysInTheImage) {
  // A circle of radius 5 centred at (5, 5): row 5 (centre 5.5) spans columns 0 to 9.
  std::vector<std::array<int, 3>> spans;
  clipping::EllipseSpans({0, 0, 10, 10}, 0, 100, 100, [&](int row, int from, int to) {
    spans.push_back({row, from, to});
  });
  ASSERT_EQ(spans.size(), 10u);
  EXPECT_EQ(spans[5], (std::array<int, 3>{5, 0, 10}));
  EXPECT_EQ(spans[0], (std::array<int, 3>{0, 3, 7}));  // centres 3.5..6.5 are within 5 of 5

  // A box of a billion pixels is one span per visible row, cut to the columns.
  spans.clear();
  clipping::EllipseSpans({-1e9, -1e9, 1e9, 1e9}, 0, 79, 100, [&](int row, int from, int to) {
    spans.push_back({row, from, to});
  });
  ASSERT_EQ(spans.size(), 80u);
  EXPECT_EQ(spans.back(), (std::array<int, 3>{79, 0, 100}));
}

TEST(ClipSegment, GivesASegmentInsideBackExactly) {
  // Pixel corners drawn as they came: no rounding of a line that needs no clipping.
  const Segment in{0.1, 7.0, 99.9, 0.0};
  const auto clipped = ClipSegment(in, {0, 0, 100, 50});
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->x0, in.x0);
  EXPECT_EQ(clipped->y0, in.y0);
  EXPECT_EQ(clipped->x1, in.x1);
  EXPECT_EQ(clipped->y1, in.y1);
  // A point is kept where it lies inside, dropped where it does not.
  EXPECT_TRUE(ClipSegment({5, 5, 5, 5}, {0, 0, 10, 10}));
  EXPECT_FALSE(ClipSegment({-5, 5, -5, 5}, {0, 0, 10, 10}));
}

TEST(ClipToClient, KeepsTheMarginAroundTheClientArea) {
  const double m = clipping::kLineMargin;
  // A line of a deep zoom, from far above the area to inside it: it now starts in the margin.
  const auto steep = clipping::ClipToClient({50, INT_MIN, 50, 20}, 100, 80);
  ASSERT_TRUE(steep);
  EXPECT_DOUBLE_EQ(steep->y0, -m);
  EXPECT_DOUBLE_EQ(steep->y1, 20);
  // A line along the margin is drawn (its cut end never shows); one beyond it is not.
  EXPECT_TRUE(clipping::ClipToClient({-m, -100, -m, 100}, 100, 80));
  EXPECT_FALSE(clipping::ClipToClient({-m - 1, -100, -m - 1, 100}, 100, 80));
  EXPECT_TRUE(clipping::ClipToClient({-50, 80 + m, 150, 80 + m}, 100, 80));
  EXPECT_FALSE(clipping::ClipToClient({-50, 81 + m, 150, 81 + m}, 100, 80));
}

TEST(EllipseBox, TakesEitherOrientationAndLeavesOutWhatCannotShow) {
  struct Case {
    std::array<int, 4> in;  // left, top, right, bottom as the renderer gives them
    int penWidth;
    bool drawn;
    Box out;
  };
  const Case cases[] = {
      {{10, 20, 30, 40}, 1, true, {10, 20, 30, 40}},
      {{30, 40, 10, 20}, 1, true, {10, 20, 30, 40}},  // inverted both ways
      {{30, 20, 10, 40}, 1, true, {10, 20, 30, 40}},
      {{10, 20, 10, 40}, 1, false, {}},                 // no width
      {{10, 20, 30, 20}, 1, false, {}},                 // no height
      {{-20, 10, -2, 30}, 1, false, {}},                // left of the area, beyond a pen's reach
      {{-20, 10, -1, 30}, 1, true, {-20, 10, -1, 30}},  // its outline may still touch it
      {{-20, 10, -2, 30}, 2, true, {-20, 10, -2, 30}},  // a wider pen reaches further
      {{101, 10, 120, 30}, 1, true, {101, 10, 120, 30}},
      {{102, 10, 120, 30}, 1, false, {}},  // right of a 100-pixel area
      {{10, 82, 30, 99}, 1, false, {}},    // below an 80-pixel one
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, true, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const Case& c : cases) {
    const auto box = clipping::EllipseBox(c.in[0], c.in[1], c.in[2], c.in[3], c.penWidth, 100, 80);
    ASSERT_EQ(box.has_value(), c.drawn) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    if (!box) continue;
    EXPECT_EQ(box->left, c.out.left);
    EXPECT_EQ(box->top, c.out.top);
    EXPECT_EQ(box->right, c.out.right);
    EXPECT_EQ(box->bottom, c.out.bottom);
  }
  EXPECT_FALSE(clipping::WithinLimit({-16385, 0, 10, 10}, clipping::kSafeCoordinate));
  EXPECT_TRUE(clipping::WithinLimit({-16384, 0, 16384, 10}, clipping::kSafeCoordinate));
}

TEST(OutlinedEllipseSpans, PaintsTheOutlineFirstThenTheFillInsetByThePen) {
  struct Span {
    int row, from, to;
    bool outline;
  };
  std::vector<Span> spans;
  // A ball centred on the area's left edge, a million pixels across.
  clipping::OutlinedEllipseSpans({-1e6, -1e6 + 40, 1e6, 1e6 + 40}, 2, 100, 80,
                                 [&](int row, int from, int to, bool outline) {
                                   spans.push_back({row, from, to, outline});
                                 });
  // Every row of the area, first in the pen's colour, then in the brush's.
  ASSERT_EQ(spans.size(), 160u);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(spans[i].outline, i < 80) << i;
    EXPECT_EQ(spans[i].row, static_cast<int>(i % 80));
    EXPECT_EQ(spans[i].from, 0);
    EXPECT_EQ(spans[i].to, 100);
  }
  // Where the ball's edge crosses the area, the ring of the pen's width shows.
  spans.clear();
  clipping::OutlinedEllipseSpans({-1e6, 0, 50, 79}, 3, 100, 80,
                                 [&](int row, int from, int to, bool outline) {
                                   spans.push_back({row, from, to, outline});
                                 });
  const auto middle = [&](bool outline) {
    for (const Span& s : spans) {
      if (s.row == 39 && s.outline == outline) return s.to;
    }
    return -1;
  };
  EXPECT_EQ(middle(true), 50);
  EXPECT_EQ(middle(false), 47);
}

}  // namespace
