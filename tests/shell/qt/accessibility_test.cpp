#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "shell/qt/menu_bar.h"
#include "shell/qt/message_box.h"
#include "shell/qt/static_text.h"
#include "shell/qt/template_dialog.h"
#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

namespace {

struct SeenEvent {
  QObject* object;
  QAccessible::Event type;
  int child;
};
// Qt takes a bare function pointer as update handler, with no room for an object, so the current
// recorder's list is reached through this global. It holds one recorder at a time and is null
// between recorders.
std::vector<SeenEvent>* seenEvents = nullptr;

// Copies the three values out, because the event itself need not outlive this call.
void RecordEvent(QAccessibleEvent* event) {
  if (seenEvents) seenEvents->push_back({event->object(), event->type(), event->child()});
}

// What a screen reader is told while it runs: the accessibility events, by object.
class AccessibilityEvents {
 public:
  // The list is in place before the handler is installed, and the old active state is read before
  // it is overwritten, so the destructor can put it back.
  AccessibilityEvents() {
    seenEvents = &events_;
    wasActive_ = QAccessible::isActive();
    QAccessible::setActive(true);  // as when a screen reader runs
    previous_ = QAccessible::installUpdateHandler(RecordEvent);
  }
  // The handler goes first and the pointer last, so no event can reach a list that is about to be
  // destroyed.
  ~AccessibilityEvents() {
    QAccessible::installUpdateHandler(previous_);
    QAccessible::setActive(wasActive_);
    seenEvents = nullptr;
  }
  // Looks through the whole recording, so it tells that an event came at some time, not when. A
  // child of -1 means the event concerns the object itself; the menu bar's titles are children 0
  // and 1.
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

QAccessibleInterface* BoardInterface(qt_testing::RunningProgram& program) {
  return QAccessible::queryAccessibleInterface(&program->window().board());
}

// Each pole's button, pressed, plays that pole whichever way the board is turned, as a click
// at its point does: not while the game is over.
TEST(Accessibility, EveryPolesButtonPlaysItsPoleHoweverTheBoardIsTurned) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  App& app = program->app();
  QAccessibleInterface* board = BoardInterface(program);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("QUB board"));
  ASSERT_EQ(board->childCount(), 17);
  struct Turn {
    int dx, dy;
  };
  for (const Turn turn : {Turn{0, 0}, Turn{90, 0}, Turn{-140, 35}, Turn{37, 81}}) {
    AppTestAccess::view(app).DragRotate(turn.dx, turn.dy);
    AppTestAccess::renderer(app).RenderFrame(true);
    for (int p = 0; p < 16; ++p) {
      SCOPED_TRACE(testing::Message() << "turn " << turn.dx << "," << turn.dy << " pole " << p);
      QAccessibleInterface* pole = board->child(p);
      ASSERT_NE(pole, nullptr);
      const QString name = QString(QChar(u'A' + p % 4)) + QChar(u'1' + p / 4);
      EXPECT_EQ(pole->role(), QAccessible::Button);
      EXPECT_EQ(pole->text(QAccessible::Name), name + QStringLiteral(": empty"));
      QAccessibleActionInterface* action = pole->actionInterface();
      ASSERT_NE(action, nullptr);
      ASSERT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
      action->doAction(QAccessibleActionInterface::pressAction());
      ASSERT_TRUE(qt_testing::WaitUntil(
          [&] { return AppTestAccess::game(app).state.moveCount == 1; }, 2000));
      EXPECT_EQ(AppTestAccess::game(app).board[CellIndex(p % 4, p / 4, 0)], 1);
      EXPECT_EQ(pole->text(QAccessible::Name), name + QStringLiteral(": Red"));
      QTest::keyClick(&program->window().board(), Qt::Key_U);
      ASSERT_EQ(AppTestAccess::game(app).state.moveCount, 0);
    }
  }
}

// A press that plays no ball says why, as a mouse player would see: the pole is full, the
// game is over, or no pixel of the window picks the pole in this view.
TEST(Accessibility, APressThatPlaysNoBallSaysWhy) {
  qt_testing::RunningProgram program;
  ASSERT_TRUE(program.started);
  App& app = program->app();
  BoardWidget& widget = program->window().board();
  QAccessibleInterface* board = BoardInterface(program);
  const auto press = [&](int pole) {
    board->child(pole)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    qt_testing::Serve(50);
    return widget.announcement().trimmed().toStdString();
  };
  for (int i = 0; i < 4; ++i) press(5);  // B2 full, red and blue in turn: no line
  ASSERT_EQ(AppTestAccess::game(app).state.moveCount, 4);
  EXPECT_EQ(press(5), "B2 is full.");
  EXPECT_EQ(AppTestAccess::game(app).state.moveCount, 4);

  AppTestAccess::game(app).state.gameOver = true;
  EXPECT_EQ(press(6), "The game is over: N starts a new one.");
  EXPECT_EQ(AppTestAccess::game(app).state.moveCount, 4) << "a click on a won game plays nothing";
  AppTestAccess::game(app).state.gameOver = false;

  // Zoomed in far enough, the corner poles lie outside the window.
  for (int i = 0; i < 30; ++i) QTest::keyClick(&widget, Qt::Key_Up);
  qt_testing::Serve(50);
  EXPECT_TRUE(board->child(0)->state().disabled);
  EXPECT_EQ(press(0), "A1 cannot be reached in this view: turn the board, or centre it with C.");
  EXPECT_EQ(AppTestAccess::game(app).state.moveCount, 4);
}

// What the board says, as each announcement comes: its description when the event is sent.
std::vector<std::string>* announcements = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

void RecordAnnouncement(QAccessibleEvent* event) {
  if (announcements && event->type() == QAccessible::DescriptionChanged) {
    if (auto* board = dynamic_cast<BoardWidget*>(event->object())) {
      announcements->push_back(board->announcement().trimmed().toStdString());
    }
  }
  if (previousHandler) previousHandler(event);
}

// Every report of the game and the session, one announcement each, in order: balls, undo,
// redo, new game, load, and the watch replay's start, moves and end.
TEST(Accessibility, EveryEventIsAnnouncedOnceInOrder) {
  QTemporaryDir folder;  // the quick-save file goes to the working directory
  ASSERT_TRUE(folder.isValid());
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  {
    qt_testing::RunningProgram program;
    ASSERT_TRUE(program.started);
    AccessibilityEvents events;
    if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge on this platform";
    std::vector<std::string> said;
    announcements = &said;
    previousHandler = QAccessible::installUpdateHandler(RecordAnnouncement);
    QtWindowHostTestAccess::SetTimerIntervalDivisor(program->host(), 40);  // 50 ms ticks
    qt_testing::MessageBoxCloser closer;
    BoardWidget& board = program->window().board();
    QAccessibleInterface* shown = BoardInterface(program);
    const auto press = [&](int pole) {
      const int balls = AppTestAccess::game(program->app()).state.moveCount;
      shown->child(pole)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      ASSERT_TRUE(qt_testing::WaitUntil(
          [&] { return AppTestAccess::game(program->app()).state.moveCount == balls + 1; }));
    };
    const auto command = [&](int id) { program->window().menu().Item(id)->trigger(); };
    press(5);
    press(5);
    QTest::keyClick(&board, Qt::Key_U);
    QTest::keyClick(&board, Qt::Key_R);
    command(cmd::kSaveGame);
    QTest::keyClick(&board, Qt::Key_N);
    qt_testing::Serve(50);
    command(cmd::kLoadGame);
    command(cmd::kWatchMode);
    ASSERT_TRUE(qt_testing::WaitUntil([&] { return !program->app().watchActive(); }, 3000));
    QAccessible::installUpdateHandler(previousHandler);
    announcements = nullptr;
    EXPECT_EQ(said, (std::vector<std::string>{
                        "Red plays B2, level 1. Blue to move.",
                        "Blue plays B2, level 2. Red to move.",
                        "Undo: Blue's ball taken from B2 level 2. Blue to move.",
                        "Redo: Blue plays B2, level 2. Red to move.",
                        "New game. Red to move.",
                        "Game loaded: 2 balls. Red to move.",
                        "Watch mode: the game replays from an empty board.",
                        "Replay move 1: Red plays B2, level 1.",
                        "Replay move 2: Blue plays B2, level 2.",
                        "Watch mode over. Red to move.",
                    }));
    EXPECT_EQ(closer.texts(), (std::vector<std::string>{"Saved", "Loaded", "Watch mode over"}));
  }
  QDir::setCurrent(before);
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

// The accessible children of a dialog as a screen reader lists them: role and name.
std::vector<std::pair<QAccessible::Role, std::string>> Children(QWidget& dialog) {
  std::vector<std::pair<QAccessible::Role, std::string>> children;
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&dialog);
  for (int i = 0; i < shown->childCount(); ++i) {
    children.emplace_back(shown->child(i)->role(),
                          shown->child(i)->text(QAccessible::Name).toStdString());
  }
  return children;
}

// Help reads as one text, its paragraph split over two controls made whole, before its
// button; About names its images and its text takes the focus; a message box has no label
// without a name.
TEST(Accessibility, DialogsReadInOrder) {
  TemplateDialog help(res::kHelpDialog, nullptr);
  const std::string helpText = std::string(res::kHelpControls[2].text) + " " +
                               std::string(res::kHelpControls[3].text) + "\n" +
                               std::string(res::kHelpControls[1].text);
  EXPECT_EQ(Children(help),
            (std::vector<std::pair<QAccessible::Role, std::string>>{
                {QAccessible::StaticText, helpText}, {QAccessible::Button, "Done"}}));

  TemplateDialog about(res::kAboutDialog, nullptr);
  const auto aboutChildren = Children(about);
  ASSERT_EQ(aboutChildren.size(), 3u);
  EXPECT_EQ(aboutChildren[0],
            std::make_pair(QAccessible::StaticText, std::string(res::kAboutControls[2].text)));
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(aboutChildren[i].first, QAccessible::Graphic);
    EXPECT_FALSE(aboutChildren[i].second.empty()) << "image " << i;
  }
  EXPECT_NE(aboutChildren[1].second, aboutChildren[2].second);
  QAccessibleInterface* aboutText = QAccessible::queryAccessibleInterface(&about)->child(0);
  EXPECT_TRUE(aboutText->state().focusable);
  EXPECT_EQ(about.focusWidget(), aboutText->object());

  MessageBox box(QStringLiteral("QUB"), QStringLiteral("Saved"), nullptr);
  for (const auto& [role, name] : Children(box)) {
    EXPECT_FALSE(role == QAccessible::StaticText && name.empty()) << "an unnamed label";
  }
}

}  // namespace
