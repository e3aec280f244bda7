// Dialog templates in pixels, as every window lays its boxes out.
#include "shell/windows_behaviour/dialog_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, ConvertWithTheFontsBaseUnitsAndWindowsRounding) {
  EXPECT_EQ(MulDiv(7, 6, 4), 11);    // 10.5 rounds up
  EXPECT_EQ(MulDiv(-7, 6, 4), -11);  // and away from zero
  EXPECT_EQ(MulDiv(136, 6, 4), 204);
  // MS Sans Serif 8 pt at 96 dpi: the 52 letters measure 297 pixels, the height is 13.
  const DialogBaseUnits base = BaseUnitsFor(297, 13);
  EXPECT_EQ(base.x, 6);
  EXPECT_EQ(base.y, 13);
  EXPECT_EQ(DialogUnitsToPixelsX(136, base), 204);
  EXPECT_EQ(DialogUnitsToPixelsY(65, base), 106);  // 105.6
  EXPECT_EQ(BaseUnitsFor(285, 13).x, 5);           // 5.48 rounds down
}

TEST(DialogLayout, PlacesFrameAndControlsInTheFontsUnitsAndGivesIconsTheirSize) {
  const DialogBaseUnits base{6, 13};
  const DialogLayout about = LayOutDialog(res::kAboutDialog, base);
  EXPECT_EQ(about.frame, (PixelRect{33, 28, 204, 106}));  // (22, 17), 136 x 65 units
  ASSERT_EQ(about.controls.size(), res::kAboutControls.size());
  // The icons at their places, 32 x 32 whatever the template's 21 x 20 units say.
  EXPECT_EQ(about.controls[0], (PixelRect{11, 55, kDialogIconSize, kDialogIconSize}));
  EXPECT_EQ(about.controls[1], (PixelRect{11, 10, kDialogIconSize, kDialogIconSize}));
  EXPECT_EQ(about.controls[2], (PixelRect{51, 3, 144, 83}));  // 82.9 rounds up

  const DialogLayout help = LayOutDialog(res::kHelpDialog, {5, 15});
  EXPECT_EQ(help.frame, (PixelRect{0, 0, 233, 398}));         // 232.5 rounds away from zero
  EXPECT_EQ(help.controls[0], (PixelRect{79, 354, 63, 26}));  // the Done button
}

TEST(DialogLayout, TheSubstituteStandsInForAMissingFont) {
  const DialogFont own = DialogFontFor(res::kAboutDialog, true);
  EXPECT_EQ(own.family, "MS Sans Serif");
  EXPECT_EQ(own.pointSize, 8);
  const DialogFont substitute = DialogFontFor(res::kAboutDialog, false);
  EXPECT_EQ(substitute.family, res::kSubstituteFontFamily);
  EXPECT_EQ(substitute.pointSize, res::kSubstituteFontPointSize);
}

TEST(DialogLayout, TabStopsAreEightAverageCharactersAndNeverNone) {
  EXPECT_EQ(TabStopDistance(6), 48);
  EXPECT_EQ(TabStopDistance(1), 8);
  EXPECT_EQ(TabStopDistance(0), 8);  // a font that measures nothing still moves a tab on
}

}  // namespace
