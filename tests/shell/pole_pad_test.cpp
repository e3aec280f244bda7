// The pole pad's layout: the ground seen from above, turned as the board is.
#include "shell/pole_pad.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/view/started_window.h"

namespace {

using view_testing::StartedWindow;

Vec4 ViewOfGround(const View& view, int x, int y) {
  Vec4 world, seen;
  SetVec4(world, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3), -3.0f, 0.0f);
  TransformVec4(world, view.viewMatrix, seen);
  return seen;
}

TEST(PolePad, AtTheStartTheFarRowIsOnTopAndANamesTheLeftColumn) {
  StartedWindow window;
  window.Paint();
  const auto pad = PolePad(window.game, window.view);
  const char* expected[] = {"A4", "B4", "C4", "D4", "A3", "B3", "C3", "D3",
                            "A2", "B2", "C2", "D2", "A1", "B1", "C1", "D1"};
  for (std::size_t i = 0; i < pad.size(); ++i) EXPECT_EQ(pad[i].name, expected[i]) << i;
}

TEST(PolePad, HoweverTheBoardIsTurnedCellsToTheRightAreRightOnScreenAndUpperOnesFarther) {
  // Drags as the right button gives them (50 px across a 400 px client is a quarter turn);
  // the board seen from the front, the side, the back, from above and from below.
  const std::pair<int, int> drags[] = {{0, 0},   {20, 0},  {50, 0},  {80, 0},   {100, 0},
                                       {-40, 0}, {-60, 0}, {0, 40},  {0, 60},   {0, -40},
                                       {30, 40}, {0, 100}, {66, 80}, {-45, 130}};
  for (const auto& [dx, dy] : drags) {
    StartedWindow window;
    window.Paint();
    window.view.DragRotate(dx, dy);
    window.renderer.RenderFrame(true);
    const auto pad = PolePad(window.game, window.view);
    std::set<int> poles;
    for (const PadPole& pole : pad) poles.insert(pole.x + 4 * pole.y);
    EXPECT_EQ(poles.size(), 16u) << dx << "," << dy;  // each pole once
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const PadPole& cell = pad[static_cast<std::size_t>(4 * row + column)];
        const Vec4 at = ViewOfGround(window.view, cell.x, cell.y);
        if (column < 3) {
          const PadPole& right = pad[static_cast<std::size_t>(4 * row + column + 1)];
          EXPECT_GT(ViewOfGround(window.view, right.x, right.y).x, at.x)
              << dx << "," << dy << ": " << right.name << " right of " << cell.name;
        }
        if (row < 3) {
          // Farther from the viewer, or higher in the window when seen from above.
          const PadPole& below = pad[static_cast<std::size_t>(4 * (row + 1) + column)];
          const Vec4 under = ViewOfGround(window.view, below.x, below.y);
          EXPECT_GT(at.z - at.y, under.z - under.y)
              << dx << "," << dy << ": " << cell.name << " above " << below.name;
        }
      }
    }
  }
}

TEST(PolePad, ACellCarriesItsPolesBallsBottomToTopAndWhereThePoleShows) {
  StartedWindow window;
  window.Paint();
  for (int player : {1, 2, 1}) {
    ASSERT_TRUE(window.game.DropBall(2, 0, player));
  }
  window.renderer.RenderFrame(true);
  const auto pad = PolePad(window.game, window.view);
  const PadPole& c1 = pad[12 + 2];  // the near row is the bottom one
  EXPECT_EQ(c1.name, "C1");
  EXPECT_EQ(c1.text, "C1: Red, Blue, Red");
  EXPECT_EQ(c1.balls, (std::array<int, 4>{1, 2, 1, 0}));
  ASSERT_TRUE(c1.point);
  EXPECT_EQ(*c1.point, *ProjectedPolePoint(window.game, window.view, 2, 0));
}

}  // namespace
