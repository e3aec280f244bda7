// Where boxes open: over the game's window, and never off the screen.
#include "shell/windows_behaviour/box_placement.h"

#include <gtest/gtest.h>

namespace {

using box_placement::CentredOver;
using box_placement::KeptOnScreen;

constexpr PixelRect kScreen{0, 0, 1280, 960};

TEST(BoxPlacement, CentredOverTheOwnerAndKeptOnTheScreen) {
  struct Case {
    const char* what;
    PixelRect box;
    PixelRect owner;
    PixelRect placed;
  };
  const Case cases[] = {
      {"over the window at (100, 100)",
       {0, 0, 140, 100},
       {100, 100, 400, 400},
       {230, 250, 140, 100}},
      {"odd difference: the half to the top left",
       {0, 0, 141, 101},
       {100, 100, 400, 400},
       {229, 249, 141, 101}},
      {"taller than its owner", {0, 0, 279, 690}, {100, 100, 400, 400}, {160, 0, 279, 690}},
      {"owner near the right edge", {0, 0, 300, 200}, {1100, 400, 400, 300}, {980, 450, 300, 200}},
      {"owner off the bottom", {0, 0, 300, 200}, {100, 900, 400, 400}, {150, 760, 300, 200}},
      {"owner off the top left", {0, 0, 300, 200}, {-500, -400, 400, 300}, {0, 0, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CentredOver(c.box, c.owner, kScreen), c.placed);
  }
}

TEST(BoxPlacement, ALargerThanScreenWindowKeepsItsCaptionOnTheScreen) {
  // A window doubled by the screen's scale factor: its corner stays on the screen.
  EXPECT_EQ(KeptOnScreen({200, 200, 800, 800}, kScreen), (PixelRect{200, 160, 800, 800}));
  EXPECT_EQ(KeptOnScreen({200, 200, 1400, 1000}, kScreen), (PixelRect{0, 0, 1400, 1000}));
  // A screen that does not start at (0, 0): the work area beside a panel.
  EXPECT_EQ(KeptOnScreen({0, 0, 300, 200}, {40, 30, 1240, 930}), (PixelRect{40, 30, 300, 200}));
}

}  // namespace
