// The page's dialogs in the units of the font it has.
#include "shell/web/fit_dialog.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FitDialog, KeepsTheFontsOwnUnitsWhenEveryTextIsWhole) {
  int asked = 0;
  const FittedDialog fitted = FitDialog(res::kHelpDialog, {6, 13}, [&](const DialogLayout&) {
    ++asked;
    return true;
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(fitted.widened, 0);
  EXPECT_EQ(fitted.layout.frame, LayOutDialog(res::kHelpDialog, {6, 13}).frame);
}

TEST(FitDialog, WidensAPixelAtATimeUntilTheTextsFit) {
  // Texts that need a base unit of 8 pixels: two widenings, and only the width changes.
  std::vector<int> tried;
  const FittedDialog fitted = FitDialog(res::kHelpDialog, {6, 13}, [&](const DialogLayout& l) {
    tried.push_back(l.base.x);
    return l.base.x >= 8;
  });
  EXPECT_EQ(tried, (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(fitted.widened, 2);
  EXPECT_EQ(fitted.layout.frame, LayOutDialog(res::kHelpDialog, {8, 13}).frame);
  EXPECT_EQ(fitted.layout.frame.height, LayOutDialog(res::kHelpDialog, {6, 13}).frame.height);
}

TEST(FitDialog, GivesUpWithTheWidestLayoutTried) {
  int asked = 0;
  const FittedDialog fitted = FitDialog(res::kAboutDialog, {5, 13}, [&](const DialogLayout&) {
    ++asked;
    return false;
  });
  EXPECT_EQ(asked, kMaxDialogWidening);
  EXPECT_EQ(fitted.widened, kMaxDialogWidening);
  EXPECT_EQ(fitted.layout.base.x, 5 + kMaxDialogWidening);
}

}  // namespace
