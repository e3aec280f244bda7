// The display scale every window applies to its picture: 1 at the opening size, growing
// with the client's smaller side, the touch screens' larger start view, and always a start
// view that fits.
#include "shell/display_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using display_scale::Extent;
using display_scale::Rule;
using display_scale::ScaleFor;
using display_scale::StartViewExtent;

constexpr Extent kOpening{384, 341};

TEST(DisplayScale, StartViewIsTheCentredWireFrame) {
  // The board of the centred view as the renderer draws it: wider than nothing, taller
  // than wide (the pyramid stands on the top grid), and within the opening client area.
  const Extent board = StartViewExtent();
  EXPECT_EQ(board, (Extent{186, 218}));
  // Centred on the view's centre it needs more room upward: the apex stands 125 px above
  // the centre, the ground grid's front edge less far below it.
  EXPECT_EQ(display_scale::CentredStartViewExtent(), (Extent{188, 252}));
}

TEST(DisplayScale, FollowsTheSmallerSideFromTheOpeningSize) {
  struct Case {
    Extent client;
    bool coarse;
    double scale;
    Extent opening = kOpening;
  };
  const Case cases[] = {
      {kOpening, false, 1.0},                   // the opening size: exactly 1
      {{300, 200}, false, 1.0},                 // smaller: never below 1
      {{341, 2000}, false, 1.0},                // only taller: the width holds it
      {{1920, 1017}, false, 1017.0 / 341},      // maximised at 1920 x 1080: the height leads
      {{682, 1200}, false, 2.0},                // tall: the width leads
      {{0, 500}, false, 1.0},                   // minimised
      {{390, 700}, true, 0.75 * 390 / 186},     // a phone upright: 75 % of the width
      {{750, 300}, true, 0.75 * 300 / 218},     // on its side: 75 % of the height
      {{1920, 1017}, true, 0.75 * 1017 / 218},  // a touch screen on its side
      {{240, 400}, true, 1.0},                  // a start view that would span less than at 1: 1
      // A window that opened smaller than the board grows no larger than fits, centred.
      {{400, 300}, false, 300.0 / 252, {200, 150}},
      // A phone whose board area is short for its width: the apex stays in sight.
      {{390, 390}, true, 390.0 / 252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.client.width << " x " << c.client.height << (c.coarse ? " coarse" : ""));
    const double scale = ScaleFor(c.client, Rule{c.opening, c.coarse});
    EXPECT_DOUBLE_EQ(scale, c.scale);
    // The share of the smaller side the board had at opening is kept, and it fits.
    const Extent board = display_scale::CentredStartViewExtent();
    if (scale > 1) {
      EXPECT_LE(board.width * scale, c.client.width + 1e-9);
      EXPECT_LE(board.height * scale, c.client.height + 1e-9);
    }
  }
}

TEST(DisplayScale, OneUntilTheOpeningSizeIsKnown) {
  EXPECT_EQ(ScaleFor({1920, 1080}, Rule{}), 1.0);
  display_scale::WindowScale window;
  EXPECT_FALSE(window.SetClient({1920, 1017}));
  EXPECT_EQ(window.programClient(), (Extent{1920, 1017}));
  EXPECT_TRUE(window.SetOpening(kOpening));
  EXPECT_DOUBLE_EQ(window.scale(), 1017.0 / 341);
  // The program's client area covers the whole window: 1920 / 2.98 rounded up.
  EXPECT_EQ(window.programClient(), (Extent{644, 341}));
  EXPECT_TRUE(window.SetClient(kOpening));
  EXPECT_EQ(window.scale(), 1.0);
  EXPECT_FALSE(window.SetClient({300, 300}));
}

TEST(DisplayScale, WindowPointsMapToTheProgramPixelUnderThem) {
  // A program pixel p covers window pixels [p * s, (p + 1) * s): its first window pixel
  // maps back to p, however the scale's decimals fall, and so does its last.
  for (const double scale : {1.0, 1.45, 2.0, 2.98240469208211, 3.0, 1017.0 / 341}) {
    for (int p = 0; p < 700; ++p) {
      const int first = static_cast<int>(std::ceil(p * scale - 1e-9));
      const int last = static_cast<int>(std::ceil((p + 1) * scale - 1e-9)) - 1;
      if (last < first) continue;  // below a scale of 1 no window pixel is p's
      ASSERT_EQ(display_scale::ProgramCoordinate(first, scale), p) << scale;
      ASSERT_EQ(display_scale::ProgramCoordinate(last, scale), p) << scale;
    }
    EXPECT_EQ(display_scale::ProgramExtent(0, scale), 0);
    EXPECT_GE(display_scale::ProgramExtent(1000, scale) * scale, 1000 - 1e-9);
  }
}

}  // namespace
