#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix4.h"
#include "shell/qt/qt_program.h"

// Runs the host's timers this many times faster, for tests that cannot wait two seconds a
// watch tick.
struct QtWindowHostTestAccess {
  static void SetTimerIntervalDivisor(QtWindowHost& host, int divisor) {
    host.timerDivisor_ = divisor > 0 ? divisor : 1;
  }
};

namespace qt_testing {

// Serves events until the condition holds or the time is up; the condition's last value.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Serves events for a while (lets queued repaints and ticks happen).
inline void Serve(int ms) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The program as started, torn down as the Exit command would.
struct RunningProgram {
  RunningProgram() : program(std::make_unique<QtProgram>()) { started = program->Start(); }
  ~RunningProgram() {
    program->host().DestroyWindow();
    program->Shutdown();
  }
  QtProgram& operator*() { return *program; }
  QtProgram* operator->() { return program.get(); }

  std::unique_ptr<QtProgram> program;
  bool started = false;
};

// Closes every message box that opens, each after it has been up for holdMs, and records
// their texts in the order they opened (a box under another one is closed once the one on
// top has gone, and counted once). Runs a nested loop's worth of events meanwhile, as a user
// reading the box would.
class MessageBoxCloser {
 public:
  explicit MessageBoxCloser(int holdMs = 0) : holdMs_(holdMs) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
  }
  const std::vector<std::string>& texts() const { return texts_; }

 private:
  static constexpr char kCloseAt[] = "qubTestCloseAt";

  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (!box->property(kCloseAt).isValid()) {
      texts_.push_back(box->text().toStdString());
      caption_ok_ =
          caption_ok_ && box->windowTitle() == QStringLiteral("QUB") && box->buttons().size() == 1;
      box->setProperty(kCloseAt, QDeadlineTimer(holdMs_).deadline());
    }
    if (QDeadlineTimer::current().deadline() >= box->property(kCloseAt).toLongLong()) {
      box->button(QMessageBox::Ok)->click();
    }
  }

  int holdMs_;
  QTimer poll_;
  std::vector<std::string> texts_;

 public:
  bool caption_ok_ = true;  // every box captioned "QUB" with one button
};

// Where a world point shows in the window under the current view.
inline QPoint Project(const View& view, float x, float y, float z) {
  Vec4 point;
  SetVec4(point, x, y, z, 0.0f);
  Vec4 screen;
  TransformVec4(point, view.viewMatrix, screen);
  view.ProjectPoint(screen);
  return QPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// Where the point of pole (x, y) at level f shows.
inline QPoint PolePoint(const View& view, int x, int y, int f = 0) {
  return Project(view, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
                 static_cast<float>(2 * f - 3));
}

}  // namespace qt_testing
