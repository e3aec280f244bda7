/*
 * Tests the arithmetic beneath the Qt shell without opening a window: clipping lines and ellipses
 * to the visible area, converting dialog units to pixels, and translating Qt keys to Windows key
 * codes and menu commands. Most checks run from tables of input and expected result. The extreme
 * coordinates are there because clipping must give correct results, and ellipses a bounded number
 * of spans, however large the shape.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "shell/messages.h"
#include "shell/qt/clipping.h"
#include "shell/qt/dialog_units.h"
#include "shell/qt/virtual_keys.h"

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
  // The corner case enters at (0,0) and leaves where y reaches 50, hence at x = 50. In the last
  // case the length INT_MAX - INT_MIN doesn't fit an int, so clipping must work in a wider type.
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
    // Stops the test on a mismatch, so the values below are read only when a segment was expected
    // and returned.
    ASSERT_EQ(clipped.has_value(), c.kept) << c.in.x0 << "," << c.in.y0;
    if (!clipped) continue;
    // The tolerance leaves room for rounding in the computed crossing points.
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
  // Rows up to 100 are allowed, but the box is ten high, so rows outside the ellipse get no call.
  ASSERT_EQ(spans.size(), 10u);
  // The end column is exclusive: 0 to 10 covers columns 0 to 9. In row 0 the centre lies 4.5 above
  // the middle, so the half width is the root of 25 - 20.25, about 2.18, and the span runs from
  // 2.82 to 7.18.
  EXPECT_EQ(spans[5], (std::array<int, 3>{5, 0, 10}));
  EXPECT_EQ(spans[0], (std::array<int, 3>{0, 3, 7}));  // centres 3.5..6.5 are within 5 of 5

  // A box of a billion pixels is one span per visible row, cut to the columns.
  spans.clear();
  clipping::EllipseSpans({-1e9, -1e9, 1e9, 1e9}, 0, 79, 100, [&](int row, int from, int to) {
    spans.push_back({row, from, to});
  });
  // The last row, 79, is inclusive, unlike the column limit of 100, so there are 80 spans.
  ASSERT_EQ(spans.size(), 80u);
  EXPECT_EQ(spans.back(), (std::array<int, 3>{79, 0, 100}));
}

TEST(DialogUnits, ConvertWithTheFontsBaseUnitsAndWindowsRounding) {
  EXPECT_EQ(MulDiv(7, 6, 4), 11);    // 10.5 rounds up
  EXPECT_EQ(MulDiv(-7, 6, 4), -11);  // and away from zero
  EXPECT_EQ(MulDiv(136, 6, 4), 204);
  // MS Sans Serif 8 pt at 96 dpi: the 52 letters measure 297 pixels, the height is 13.
  const DialogBaseUnits base = BaseUnitsFor(297, 13);
  // 297 / 52 is 5.71, which rounds to 6.
  EXPECT_EQ(base.x, 6);
  EXPECT_EQ(base.y, 13);
  // A horizontal unit is a quarter of the base width, 136 * 6 / 4, and a vertical one an eighth of
  // the base height, 65 * 13 / 8.
  EXPECT_EQ(DialogUnitsToPixelsX(136, base), 204);
  EXPECT_EQ(DialogUnitsToPixelsY(65, base), 106);  // 105.6
  EXPECT_EQ(BaseUnitsFor(285, 13).x, 5);           // 5.48 rounds down
}

// The code stands for the physical key, not the character typed: a shifted digit or slash keeps
// the code of its key. The keypad modifier does matter for digits, as 7 gives 0x37 on the main row
// and 0x67 on the keypad. Keys without a code give nullopt.
TEST(VirtualKeys, LettersDigitsAndNamedKeysGetTheirWindowsCodes) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<std::uint32_t> code;
  };
  const Case cases[] = {
      {Qt::Key_A, Qt::NoModifier, 0x41},
      {Qt::Key_U, Qt::ShiftModifier, 0x55},  // Qt reports letters upper-case either way
      {Qt::Key_Z, Qt::NoModifier, 0x5A},
      {Qt::Key_Left, Qt::NoModifier, 0x25},
      {Qt::Key_Up, Qt::KeypadModifier, 0x26},
      {Qt::Key_Right, Qt::NoModifier, 0x27},
      {Qt::Key_Down, Qt::NoModifier, 0x28},
      {Qt::Key_0, Qt::NoModifier, 0x30},
      {Qt::Key_7, Qt::NoModifier, 0x37},
      {Qt::Key_7, Qt::KeypadModifier, 0x67},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},  // Shift+1 is still the 1 key
      {Qt::Key_ParenRight, Qt::ShiftModifier, 0x30},
      {Qt::Key_Space, Qt::NoModifier, 0x20},
      {Qt::Key_Escape, Qt::NoModifier, 0x1B},
      {Qt::Key_Return, Qt::NoModifier, 0x0D},
      {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
      {Qt::Key_Tab, Qt::NoModifier, 0x09},
      {Qt::Key_Shift, Qt::ShiftModifier, 0x10},
      {Qt::Key_F1, Qt::NoModifier, 0x70},
      {Qt::Key_F12, Qt::NoModifier, 0x7B},
      {Qt::Key_Slash, Qt::NoModifier, 0xBF},
      {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
      {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
      {Qt::Key_F10, Qt::NoModifier, std::nullopt},  // a system key on Windows
      {Qt::Key_Alt, Qt::AltModifier, std::nullopt},
      {Qt::Key_unknown, Qt::NoModifier, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFor(c.key, c.modifiers), c.code) << c.key;
}

// Alt is required and Shift is allowed, since a question mark may need it, but adding Control
// makes it a different shortcut.
TEST(VirtualKeys, AltWithQuestionMarkOrSlashIsTheAboutAccelerator) {
  const std::optional<int> about = cmd::kAbout;
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::AltModifier), about);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier), about);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::NoModifier), std::nullopt);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Question, Qt::ShiftModifier), std::nullopt);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_A, Qt::AltModifier), std::nullopt);
  EXPECT_EQ(AcceleratorCommand(Qt::Key_Slash, Qt::AltModifier | Qt::ControlModifier), std::nullopt);
}

}  // namespace
