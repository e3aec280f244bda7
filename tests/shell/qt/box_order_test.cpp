/*
 * Replays a won game in watch mode and checks that its message boxes open and close in the
 * recorded order. The test plays the moves that ReadRecording takes from a text file, starts the
 * replay, and lets a SlowReader log and close the boxes. The two event lists are compared as text,
 * so both use the same wording.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/shell/qt/running_program.h"
#include "tests/support/app_test_access.h"

namespace {

using qt_testing::RunningProgram;
using qt_testing::WaitUntil;

struct RecordedBoxes {
  std::vector<std::pair<int, int>> moves;
  std::vector<std::string> events;  // "open TEXT" and "close TEXT", in order
};

// A line "moves 0,1 2,3" gives the pairs (0,1) and (2,3); empty lines and # lines are skipped, and
// any other line is kept whole as an event. An unreadable file gives empty lists, which the test's
// size checks catch.
RecordedBoxes ReadRecording(const std::string& path) {
  RecordedBoxes recorded;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("moves ", 0) == 0) {
      std::istringstream poles(line.substr(6));
      int x = 0;
      int y = 0;
      char comma = 0;
      while (poles >> x >> comma >> y) recorded.moves.emplace_back(x, y);
    } else {
      recorded.events.push_back(line);
    }
  }
  return recorded;
}

// Keeps every message box open for holdMs and then closes the topmost, as a slow reader
// would, writing down each opening and closing with the box's text.
class SlowReader {
 public:
  explicit SlowReader(int holdMs) : holdMs_(holdMs) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
  }
  const std::vector<std::string>& events() const { return events_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // Only the topmost box is timed. When it closes, the box beneath is the back of open_ again,
    // with its own deadline still counting from when it was first seen.
    if (open_.empty() || open_.back().box != box) {
      events_.push_back("open " + box->text().toStdString());
      open_.push_back({box, QDeadlineTimer(holdMs_)});
    }
    if (open_.back().since.hasExpired()) {
      events_.push_back("close " + box->text().toStdString());
      open_.pop_back();
      box->button(QMessageBox::Ok)->click();
    }
  }

  struct Open {
    QPointer<QMessageBox> box;
    QDeadlineTimer since;
  };
  int holdMs_;
  QTimer poll_;
  std::vector<Open> open_;
  std::vector<std::string> events_;
};

TEST(BoxOrder, WonReplayShowsTheRecordedBoxesWithTheTimerRunningUnderTheWinMessage) {
  const RecordedBoxes recorded = ReadRecording(QUB_BOX_ORDER_DIR "/won_replay.txt");
  ASSERT_EQ(recorded.moves.size(), 7u);
  ASSERT_EQ(recorded.events.size(), 4u);

  RunningProgram program;
  ASSERT_TRUE(program.started);
  // A tick every 50 ms; each box stays open for four ticks.
  constexpr int kDivisor = 40;
  QtWindowHostTestAccess::SetTimerIntervalDivisor(program->host(), kDivisor);
  App& app = program->app();
  {
    // Dismisses the boxes raised while the moves are played. Its scope ends before the SlowReader
    // starts, so the two never compete for a box.
    qt_testing::MessageBoxCloser closer;
    for (const auto& [x, y] : recorded.moves)
      AppTestAccess::session(app).moves().PlayMove(x, y, true);
    ASSERT_TRUE(AppTestAccess::game(app).state.gameOver);
  }

  SlowReader reader(4 * kWatchIntervalMs / kDivisor);
  program->window().menu().Item(cmd::kWatchMode)->trigger();
  EXPECT_TRUE(WaitUntil([&] { return reader.events().size() >= recorded.events.size(); }, 5000));
  EXPECT_EQ(reader.events(), recorded.events);
  EXPECT_FALSE(app.watchActive());
  EXPECT_TRUE(AppTestAccess::game(app).state.gameOver);
}

}  // namespace
