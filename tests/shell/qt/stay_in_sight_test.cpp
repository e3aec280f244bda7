#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>

#include "tests/shell/qt/running_program.h"

namespace {

using qt_testing::RunningProgram;
using qt_testing::WaitUntil;

struct AfterMinimise {
  bool boxShown = false;
  bool boxInSight = false;
  bool windowInSight = false;
};

// While the box that opening brings up is shown, minimises `which` of the box and the main
// window as a window manager would (openbox takes the main window along with a dialog), then
// reads whether both are back in sight and closes the box.
AfterMinimise MinimiseWhileOpen(QtProgram& program, const std::function<void()>& open,
                                bool minimiseBox, bool minimiseWindow) {
  AfterMinimise seen;
  QTimer::singleShot(50, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    seen.boxShown = true;
    if (minimiseBox) box->setWindowState(box->windowState() | Qt::WindowMinimized);
    if (minimiseWindow) program.window().setWindowState(Qt::WindowMinimized);
    WaitUntil([&] { return !box->isMinimized() && !program.window().isMinimized(); }, 1000);
    seen.boxInSight = box->isVisible() && !box->isMinimized();
    seen.windowInSight = program.window().isVisible() && !program.window().isMinimized();
    if (auto* message = qobject_cast<QMessageBox*>(box)) {
      message->button(QMessageBox::Ok)->click();
    } else {
      static_cast<QDialog*>(box)->reject();
    }
  });
  open();
  return seen;
}

TEST(StayInSight, AMinimisedBoxOrDialogComesBackWithTheWindowUnderIt) {
  RunningProgram program;
  ASSERT_TRUE(program.started);
  const std::function<void()> opens[] = {
      [&] { program->host().ShowMessage("Saved"); },
      [&] { program->host().ShowModalDialog(dlg::kHelp); },
      [&] { program->host().ShowModalDialog(dlg::kAbout); },
  };
  for (const auto& open : opens) {
    for (const auto& [box, window] : {std::pair{true, false}, {true, true}, {false, true}}) {
      const AfterMinimise seen = MinimiseWhileOpen(*program, open, box, window);
      const std::string what = std::string(box ? "box" : "") + (window ? " window" : "");
      ASSERT_TRUE(seen.boxShown) << what;
      EXPECT_TRUE(seen.boxInSight) << what;
      EXPECT_TRUE(seen.windowInSight) << what;
    }
  }
  // With no box up, the window minimises as any other.
  program->window().setWindowState(Qt::WindowMinimized);
  qt_testing::Serve(100);
  EXPECT_TRUE(program->window().isMinimized());
}

}  // namespace
