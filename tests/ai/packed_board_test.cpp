/*
 * Holds the bit-mask board helpers to small boards whose answers can be worked out by hand, and
 * their table of lines to a separate list from the test sources. Each test builds its own masks,
 * so no state passes between them. The last one also checks the step-by-step update of winning
 * cells against the full computation.
 */
#include "ai/packed_board.h"

#include <gtest/gtest.h>

#include "tests/game/lines.h"

namespace {

using packed::Mask;

Mask MaskOf(const TestLine& line) {
  Mask m = 0;
  for (const LineCell& c : line.cells) m |= packed::CellBit(c.x, c.y, c.z);
  return m;
}

TEST(PackedBoard, HoldsExactlyTheSeventySixLinesOfTheLattice) {
  const auto lines = LinesInFirstTestOrder();
  ASSERT_EQ(lines.size(), packed::kLines.size());
  // Equal sizes with each line found exactly once leave no room for an extra table entry, given
  // that the listed lines differ.
  for (const TestLine& line : lines) {
    EXPECT_EQ(std::count(packed::kLines.begin(), packed::kLines.end(), MaskOf(line)), 1)
        << line.name;
  }
}

TEST(PackedBoard, LandingCellsAreTheLowestFreeCellOfEveryPole) {
  // Pole 0 holds one ball, pole 1 two and pole 15 four, so fifteen poles still have a landing
  // cell.
  const Mask occupied = packed::CellBit(0, 0, 0) | packed::CellBit(1, 0, 0) |
                        packed::CellBit(1, 0, 1) | (packed::kPoleNibble << CellIndex(3, 3, 0));
  const Mask landing = packed::LandingCells(occupied);
  EXPECT_TRUE(landing & packed::CellBit(0, 0, 1));
  EXPECT_TRUE(landing & packed::CellBit(1, 0, 2));
  EXPECT_TRUE(landing & packed::CellBit(2, 2, 0));
  EXPECT_EQ(landing & packed::PoleMask(15), 0u);  // full pole
  EXPECT_EQ(std::popcount(landing), 15);
}

TEST(PackedBoard, LowestPoleRunsYMajorLikePoleNumbers) {
  // The cells stand on poles 3 and 4 (x + 4y); counting x-major instead would put (0, 1) first.
  EXPECT_EQ(packed::LowestPole(packed::CellBit(3, 0, 3) | packed::CellBit(0, 1, 0)), 3);
  EXPECT_EQ(packed::LowestPole(packed::CellBit(0, 3, 0) | packed::CellBit(3, 2, 1)), 11);
  EXPECT_EQ(packed::LowestPole(packed::CellBit(3, 3, 3)), 15);
  for (int p = 0; p < kPoleCount; ++p) EXPECT_EQ(packed::LowestPole(packed::PoleMask(p)), p);
}

TEST(PackedBoard, GapsAreCellsAboveAFreeLevel) {
  EXPECT_FALSE(packed::HasGap(0));
  EXPECT_FALSE(packed::HasGap(packed::kAll));
  EXPECT_FALSE(packed::HasGap(packed::CellBit(2, 1, 0) | packed::CellBit(2, 1, 1)));
  EXPECT_TRUE(packed::HasGap(packed::CellBit(2, 1, 1)));
  EXPECT_TRUE(packed::HasGap(packed::CellBit(3, 3, 0) | packed::CellBit(3, 3, 3)));
}

TEST(PackedBoard, WinningCellsAreTheFourthCellOfLinesWithThree) {
  const Mask three = packed::CellBit(0, 0, 0) | packed::CellBit(1, 1, 1) | packed::CellBit(2, 2, 2);
  EXPECT_EQ(packed::WinningCells(three), packed::CellBit(3, 3, 3));
  const Mask two = packed::CellBit(0, 0, 0) | packed::CellBit(1, 1, 1);
  EXPECT_EQ(packed::WinningCellsAddedBy(two, CellIndex(2, 2, 2)), packed::CellBit(3, 3, 3));
  // Every cell added one at a time gives the same set as computing it afresh.
  Mask side = 0;
  // WinningCellsAddedBy must see the side before the new cell joins it. Accumulating works because
  // no line is completed on the way: no winning cell gets filled, so the set only grows.
  Mask added = 0;
  for (int cell : {0, 21, 42, 5, 17, 60, 33}) {
    added |= packed::WinningCellsAddedBy(side, cell);
    side |= Mask{1} << cell;
    EXPECT_EQ(added, packed::WinningCells(side));
  }
  EXPECT_FALSE(packed::HasLine(side));
  EXPECT_TRUE(packed::HasLine(side | packed::CellBit(3, 3, 3) | three));
}

}  // namespace
