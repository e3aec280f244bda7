#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/qt/menu_bar.h"
#include "shell/qt/static_text.h"
#include "shell/qt/template_dialog.h"
#include "tests/shell/qt/running_program.h"

namespace {

struct SeenEvent {
  QObject* object;
  QAccessible::Event type;
  int child;
};
std::vector<SeenEvent>* seenEvents = nullptr;

void RecordEvent(QAccessibleEvent* event) {
  if (seenEvents) seenEvents->push_back({event->object(), event->type(), event->child()});
}

// What a screen reader is told while it runs: the accessibility events, by object.
class AccessibilityEvents {
 public:
  AccessibilityEvents() {
    seenEvents = &events_;
    wasActive_ = QAccessible::isActive();
    QAccessible::setActive(true);  // as when a screen reader runs
    previous_ = QAccessible::installUpdateHandler(RecordEvent);
  }
  ~AccessibilityEvents() {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(wasActive_);
    seenEvents = nullptr;
  }
  bool Saw(QObject* object, QAccessible::Event type, int child = -1) const {
    for (const SeenEvent& seen : events_) {
      if (seen.object == object && seen.type == type && seen.child == child) return true;
    }
    return false;
  }

 private:
  std::vector<SeenEvent> events_;
  QAccessible::UpdateHandler previous_ = nullptr;
  bool wasActive_ = false;
};

TEST(Accessibility, TheBoardIsNamedAfterTheGameAndItsStatus) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  BoardWidget& board = program->window().board();
  EXPECT_EQ(board.accessibleName(), QStringLiteral("QUB board"));
  program->host().SetStatusText("Tested Random");
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&board);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("QUB board: Tested Random"));
}

TEST(Accessibility, ANewStatusIsAnnounced) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  AccessibilityEvents events;
  // Qt sends accessibility events only where the platform has a bridge to a screen reader
  // (xcb with AT-SPI, as the real-window run of these tests has).
  if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge on this platform";
  BoardWidget& board = program->window().board();
  program->host().SetStatusText("Had to");
  EXPECT_TRUE(events.Saw(&board, QAccessible::NameChanged));
  EXPECT_TRUE(events.Saw(&board, QAccessible::Alert));
}

// Alt alone, then Right and Left on the titles: each highlighted title takes the focus a
// screen reader follows.
TEST(Accessibility, TheMenuBarsHighlightedTitleIsTheAccessibleFocus) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  AccessibilityEvents events;
  if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge on this platform";
  auto* bar = static_cast<MenuBar*>(program->window().menuBar());
  program->window().activateWindow();
  ASSERT_TRUE(qt_testing::WaitUntil(
      [&] { return QApplication::focusWidget() == &program->window().board(); }));
  QWidget* target = QApplication::focusWidget();
  QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
  ASSERT_EQ(bar->keyboardTitle(), 0);
  EXPECT_TRUE(events.Saw(bar, QAccessible::Focus, 0));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  ASSERT_EQ(bar->keyboardTitle(), 1);
  EXPECT_TRUE(events.Saw(bar, QAccessible::Focus, 1));
  QAccessibleInterface* shownBar = QAccessible::queryAccessibleInterface(bar);
  ASSERT_NE(shownBar, nullptr);
  ASSERT_NE(shownBar->child(1), nullptr);
  EXPECT_EQ(shownBar->child(1)->text(QAccessible::Name), QStringLiteral("Computer"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST(Accessibility, EveryDialogTextIsReadableText) {
  for (const res::DialogTemplate* dialogTemplate : {&res::kHelpDialog, &res::kAboutDialog}) {
    TemplateDialog dialog(*dialogTemplate, nullptr);
    int texts = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      auto* text = dynamic_cast<StaticText*>(label);
      if (!text) continue;  // an icon
      QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(text);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->role(), QAccessible::StaticText);
      EXPECT_EQ(shown->text(QAccessible::Name), text->text());
      EXPECT_FALSE(text->text().isEmpty());
      ++texts;
    }
    EXPECT_GT(texts, 0) << dialogTemplate->title;
  }
}

}  // namespace
