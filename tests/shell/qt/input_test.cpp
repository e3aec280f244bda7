#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "shell/qt/menu_bar.h"
#include "shell/qt/static_text.h"
#include "shell/qt/template_dialog.h"
#include "shell/resources/dialog_templates.h"
#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

namespace {

using qt_testing::RunningProgram;
using qt_testing::WaitUntil;

std::vector<float> ViewMatrixOf(App& app) {
  std::vector<float> values;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) values.push_back(AppTestAccess::view(app).viewMatrix.m[r][c]);
  }
  return values;
}

// The dialog's static texts, each with its place, in the template's order (the widget class
// has no meta-object of its own, so findChildren cannot tell it from the icons' labels).
std::vector<StaticText::Piece> StaticTexts(QWidget& dialog) {
  std::vector<StaticText::Piece> texts;
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (const auto* text = dynamic_cast<const StaticText*>(child)) {
      texts.insert(texts.end(), text->pieces().begin(), text->pieces().end());
    }
  }
  return texts;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.started); }
  BoardWidget& board() { return program->window().board(); }
  App& app() { return program->app(); }

  RunningProgram program;
};

TEST_F(InputTest, LeftClickOnAPolesPointDropsABallOfThePlayerToMove) {
  qt_testing::MessageBoxCloser closer;
  const QPoint pole = qt_testing::PolePoint(AppTestAccess::view(app()), 2, 1);
  QTest::mouseClick(&board(), Qt::LeftButton, Qt::NoModifier, pole);
  EXPECT_EQ(AppTestAccess::game(app()).board[CellIndex(2, 1, 0)], 1);
  EXPECT_EQ(AppTestAccess::game(app()).state.currentPlayer, 2);
  ASSERT_TRUE(WaitUntil([&] { return board().paintCount() > 1; }));
  // The new ball sits at the pole's point, filled red.
  const QImage& back = program->host().backBuffer().image();
  EXPECT_EQ(back.pixel(pole) | 0xFF000000u, qRgb(255, 0, 0));

  // A double click is two presses: two balls, one of each player, on the picked pole. Qt
  // delivers it as a press, a release, then a double click in place of the second press.
  const QPoint other = qt_testing::PolePoint(AppTestAccess::view(app()), 0, 3);
  QTest::mouseClick(&board(), Qt::LeftButton, Qt::NoModifier, other);
  QTest::mouseDClick(&board(), Qt::LeftButton, Qt::NoModifier, other);
  EXPECT_EQ(AppTestAccess::game(app()).board[CellIndex(0, 3, 0)], 2);
  EXPECT_EQ(AppTestAccess::game(app()).board[CellIndex(0, 3, 1)], 1);
  EXPECT_TRUE(closer.texts().empty());
}

TEST_F(InputTest, RightDragTurnsTheViewAndAReleaseAnywhereEndsIt) {
  const std::vector<float> before = ViewMatrixOf(app());
  QTest::mousePress(&board(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
  EXPECT_TRUE(AppTestAccess::drag(app()).dragActive);
  QTest::mouseMove(&board(), QPoint(130, 110));
  qt_testing::Serve(20);
  const std::vector<float> turned = ViewMatrixOf(app());
  EXPECT_NE(turned, before);
  EXPECT_EQ(AppTestAccess::drag(app()).dragLastX, 130);
  EXPECT_EQ(AppTestAccess::drag(app()).dragLastY, 110);

  // Released outside the client area: the drag ends all the same.
  QTest::mouseRelease(&board(), Qt::RightButton, Qt::NoModifier, QPoint(-40, 900));
  EXPECT_FALSE(AppTestAccess::drag(app()).dragActive);
  QTest::mouseMove(&board(), QPoint(160, 150));
  qt_testing::Serve(20);
  EXPECT_EQ(ViewMatrixOf(app()), turned);
}

TEST_F(InputTest, ArrowKeysZoomAndResizeBallsAndCCentresTheView) {
  const std::vector<float> centred = ViewMatrixOf(app());
  QTest::keyClick(&board(), Qt::Key_Up);
  const std::vector<float> zoomed = ViewMatrixOf(app());
  EXPECT_NE(zoomed, centred);
  EXPECT_NEAR(zoomed[0], centred[0] * 1.1f, 1e-5);
  QTest::keyClick(&board(), Qt::Key_Down);
  EXPECT_NEAR(ViewMatrixOf(app())[0], centred[0] * 1.1f * 0.9f, 1e-5);
  QTest::keyClick(&board(), Qt::Key_Left);
  QTest::keyClick(&board(), Qt::Key_Left);
  QTest::keyClick(&board(), Qt::Key_Right);
  EXPECT_EQ(AppTestAccess::view(app()).ballRadius, 14);
  QTest::keyClick(&board(), Qt::Key_C, Qt::ShiftModifier);
  EXPECT_EQ(ViewMatrixOf(app()), centred);
  EXPECT_EQ(AppTestAccess::view(app()).ballRadius, 14);
}

TEST_F(InputTest, LetterKeysActWithOrWithoutShiftAndRepeatsCountAgain) {
  qt_testing::MessageBoxCloser closer;
  AppTestAccess::session(app()).moves().PlayMove(0, 0, true);
  AppTestAccess::session(app()).moves().PlayMove(1, 0, true);
  QTest::keyClick(&board(), Qt::Key_U);  // lower-case u
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 1);
  QTest::keyClick(&board(), Qt::Key_U, Qt::ShiftModifier);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 0);
  // A held R: the press and its auto-repeat replay a move each.
  QTest::keyPress(&board(), Qt::Key_R);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), true);
  QApplication::sendEvent(&board(), &repeat);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 2);
  // Alt with a letter is a system key: the menu's, not the window procedure's.
  QTest::keyClick(&board(), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 2);
  QTest::keyClick(&board(), Qt::Key_N);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 0);
}

// Runs check on the dialog that the next action opens, then closes it with close.
void OnNextDialog(std::function<void(TemplateDialog&)> check) {
  QTimer::singleShot(0, [check = std::move(check)] {
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
    auto* dialog = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    check(*dialog);
  });
}

// A box centred over the game's window, wholly on its screen.
void ExpectOverTheWindow(const QWidget& box) {
  const QWidget* window = box.parentWidget()->window();
  const QRect shown = box.frameGeometry();
  EXPECT_NEAR(shown.center().x(), window->frameGeometry().center().x(), 1);
  EXPECT_NEAR(shown.center().y(), window->frameGeometry().center().y(), 1);
  EXPECT_TRUE(window->screen()->availableGeometry().contains(shown));
}

TEST_F(InputTest, AboutBoxOpensWithAltSlashOrAltQuestionMarkAndClosesWithEscOrEnter) {
  int opened = 0;
  const auto checkAndClose = [&](int key) {
    return [&opened, this, key](TemplateDialog& dialog) {
      ++opened;
      EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About"));
      // 136 x 65 dialog units, over the middle of the game's window.
      const DialogBaseUnits base = dialog.baseUnits();
      EXPECT_EQ(dialog.size(),
                QSize(DialogUnitsToPixelsX(136, base), DialogUnitsToPixelsY(65, base)));
      ExpectOverTheWindow(dialog);
      const auto* icon107 = dialog.findChild<QWidget*>(QStringLiteral("icon107"));
      const auto* icon130 = dialog.findChild<QWidget*>(QStringLiteral("icon130"));
      ASSERT_TRUE(icon107 && icon130);
      EXPECT_EQ(icon107->pos(),
                QPoint(DialogUnitsToPixelsX(7, base), DialogUnitsToPixelsY(34, base)));
      EXPECT_EQ(icon130->pos(),
                QPoint(DialogUnitsToPixelsX(7, base), DialogUnitsToPixelsY(6, base)));
      const auto texts = StaticTexts(dialog);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_TRUE(texts[0].text.startsWith(QStringLiteral("QUB\n")));
      EXPECT_TRUE(dialog.findChildren<QPushButton*>().isEmpty());
      QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
    };
  };
  OnNextDialog(checkAndClose(Qt::Key_Escape));
  QTest::keyClick(&board(), Qt::Key_Slash, Qt::AltModifier);
  EXPECT_EQ(opened, 1);
  OnNextDialog(checkAndClose(Qt::Key_Return));
  QTest::keyClick(&board(), Qt::Key_Question, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount,
            0);  // not a key press of the window procedure
}

TEST_F(InputTest, HelpBoxShowsItsTextsAndClosesWithDone) {
  bool checked = false;
  OnNextDialog([&](TemplateDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("QUB Controls:"));
    const DialogBaseUnits base = dialog.baseUnits();
    EXPECT_EQ(dialog.size(),
              QSize(DialogUnitsToPixelsX(186, base), DialogUnitsToPixelsY(212, base)));
    ExpectOverTheWindow(dialog);
    const auto texts = StaticTexts(dialog);
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const res::DialogControl& control = res::kHelpControls[i + 1];
      EXPECT_EQ(texts[i].text.toStdString(), control.text);
      EXPECT_EQ(texts[i].place,
                QRect(DialogUnitsToPixelsX(control.x, base), DialogUnitsToPixelsY(control.y, base),
                      DialogUnitsToPixelsX(control.width, base),
                      DialogUnitsToPixelsY(control.height, base)));
    }
    EXPECT_TRUE(texts[1].text.contains(QStringLiteral("\"polls\"")));
    const auto buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Done"));
    EXPECT_TRUE(buttons[0]->isDefault());
    checked = true;
    buttons[0]->click();
  });
  program->window().menu().Item(cmd::kHelp)->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The replay's last move wins; while its message is up the watch timer goes on ticking.
// That tick ends the replay instead of playing the winning move a second time.
TEST_F(InputTest, WatchTickDuringTheWinMessageDoesNotReplayTheMoveAgain) {
  QtWindowHostTestAccess::SetTimerIntervalDivisor(program->host(), 40);  // 50 ms ticks
  qt_testing::MessageBoxCloser closer(300);  // each box stays up for six ticks
  for (int pole : {0, 4, 1, 5, 2, 6, 3})
    AppTestAccess::session(app()).moves().PlayMove(pole % 4, pole / 4, true);
  ASSERT_TRUE(AppTestAccess::game(app()).state.gameOver);
  const Board won = AppTestAccess::game(app()).board;
  program->window().menu().Item(cmd::kWatchMode)->trigger();
  EXPECT_TRUE(app().watchActive());
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 0);
  ASSERT_TRUE(WaitUntil([&] { return closer.texts().size() >= 3; }, 10000));
  qt_testing::Serve(200);
  EXPECT_EQ((closer.texts()),
            (std::vector<std::string>{"The Game Has been won", "The Game Has been won",
                                      "Watch mode over"}));
  EXPECT_EQ(AppTestAccess::game(app()).board, won);
  EXPECT_EQ(AppTestAccess::game(app()).state.moveCount, 7);
  EXPECT_FALSE(app().watchActive());
  EXPECT_TRUE(AppTestAccess::game(app()).state.gameOver);
  EXPECT_TRUE(closer.caption_ok_);
}

}  // namespace

namespace {

// Keys as the keyboard sends them: to whichever widget has the focus, or to the open menu.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::activePopupWidget();
  if (!target) target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void PressAltAlone() {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
}

TEST_F(InputTest, AltAloneAndF10GiveTheMenuBarTheKeyboardUntilEscGivesItBack) {
  MainWindow& window = program->window();
  auto& bar = static_cast<MenuBar&>(*window.menuBar());
  window.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &board(); }));

  PressAltAlone();
  EXPECT_EQ(bar.keyboardTitle(), 0);
  EXPECT_EQ(QApplication::focusWidget(), &bar);
  Press(Qt::Key_Right);
  EXPECT_EQ(bar.keyboardTitle(), 1);
  Press(Qt::Key_Right);
  EXPECT_EQ(bar.keyboardTitle(), 2);
  Press(Qt::Key_Right);  // round to the first again
  EXPECT_EQ(bar.keyboardTitle(), 0);
  Press(Qt::Key_Up);  // opens the menu rather than zooming
  QMenu* game = bar.actions()[0]->menu();
  ASSERT_TRUE(WaitUntil([&] { return game->isVisible(); }));
  Press(Qt::Key_Escape);  // closes the menu; the title keeps the keyboard
  EXPECT_FALSE(game->isVisible());
  EXPECT_EQ(bar.keyboardTitle(), 0);
  Press(Qt::Key_Escape);  // leaves the bar
  EXPECT_EQ(bar.keyboardTitle(), -1);
  EXPECT_EQ(QApplication::focusWidget(), &board());
  EXPECT_EQ(AppTestAccess::view(app()).pendingZoom, 1.0f);

  Press(Qt::Key_F10);
  EXPECT_EQ(bar.keyboardTitle(), 0);
  Press(Qt::Key_F10);
  EXPECT_EQ(bar.keyboardTitle(), -1);
  PressAltAlone();
  PressAltAlone();
  EXPECT_EQ(bar.keyboardTitle(), -1);
  EXPECT_EQ(QApplication::focusWidget(), &board());

  // Alt or F10 in an open menu closes it and leaves the bar; the keys reach the window again.
  Press(Qt::Key_F10);
  Press(Qt::Key_H);  // the Help title's access letter
  QMenu* help = bar.actions()[2]->menu();
  ASSERT_TRUE(WaitUntil([&] { return help->isVisible(); }));
  Press(Qt::Key_F10);
  EXPECT_FALSE(help->isVisible());
  EXPECT_EQ(bar.keyboardTitle(), -1);
  const int radius = AppTestAccess::view(app()).ballRadius;
  Press(Qt::Key_Right);
  EXPECT_EQ(AppTestAccess::view(app()).ballRadius, radius + 1);
}

}  // namespace
