#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/qt/static_text.h"
#include "shell/qt/template_dialog.h"
#include "tests/shell/qt/running_program.h"

namespace {

std::vector<std::pair<QObject*, QAccessible::Event>>* seenEvents = nullptr;

void RecordEvent(QAccessibleEvent* event) {
  if (seenEvents) seenEvents->emplace_back(event->object(), event->type());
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
  bool Saw(QObject* object, QAccessible::Event type) const {
    for (const auto& [from, what] : events_) {
      if (from == object && what == type) return true;
    }
    return false;
  }

 private:
  std::vector<std::pair<QObject*, QAccessible::Event>> events_;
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
