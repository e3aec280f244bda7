// The Computer menu's choices in the user's Qt settings: chosen from the menu in one run, the
// next run's menu shows them and its computer plays by them. The settings live in a
// temporary folder for the test.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "shell/qt/qt_preferences.h"
#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

namespace {

struct TemporarySettings {
  TemporarySettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  }
  ~TemporarySettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString());
  }
  QTemporaryDir dir;
};

bool Checked(QtProgram& program, int commandId) {
  return program.window().menu().Item(commandId)->isChecked();
}

TEST(QtPreferences, ChoicesMadeInOneRunAreTheNextRunsMenuAndComputer) {
  TemporarySettings settings;
  ASSERT_TRUE(settings.dir.isValid());
  QtPreferences preferences;
  {
    QtProgram first(true, preferences);
    ASSERT_TRUE(first.Start());
    first.window().menu().Item(cmd::kPlaysRed)->trigger();  // Red to move: it moves at once
    first.window().menu().Item(cmd::kLevelStrong)->trigger();
    EXPECT_EQ(AppTestAccess::game(first.app()).state.moveCount, 1);
    first.host().DestroyWindow();
    first.Shutdown();
  }
  EXPECT_TRUE(QFile::exists(settings.dir.filePath("QUB/qub.ini")));

  QtProgram second(true, preferences);
  ASSERT_TRUE(second.Start());
  EXPECT_TRUE(Checked(second, cmd::kPlaysRed));
  EXPECT_FALSE(Checked(second, cmd::kPlaysBlue));
  EXPECT_TRUE(Checked(second, cmd::kLevelStrong));
  EXPECT_FALSE(Checked(second, cmd::kLevelClassic));
  // Red is to move in the new game: after its pause the computer plays it, at Strong.
  EXPECT_TRUE(qt_testing::WaitUntil(
      [&] { return AppTestAccess::game(second.app()).state.moveCount == 1; }));
  EXPECT_TRUE(second.window().windowTitle().startsWith(QStringLiteral("Strong: ")));
  second.host().DestroyWindow();
  second.Shutdown();
}

}  // namespace
