#include "shell/qt/qt_program.h"

#include <QApplication>
#include <QDeadlineTimer>

#include "shell/resources/resource_ids.h"

namespace {
// Long enough for a slow X server to map the window; a window that is never exposed (a
// minimised start) must not hold start-up forever.
constexpr int kFirstPaintWaitMs = 5000;
}  // namespace

QtProgram::QtProgram(bool antialiased, PreferenceStore& preferences)
    : host_(antialiased), app_(host_, App::WorkingFolderStore(), preferences), voice_(app_) {
  host_.SetWindowProc([this](const Message& message) { return app_.MainWindowProc(message); });
  app_.AddListener(voice_);
}

QtProgram::~QtProgram() {
  // The window may outlive the voice by a little: it must not read the game from it then.
  if (host_.window()) window().board().SetReading(nullptr);
}

bool QtProgram::Start() {
  app_.Startup();
  if (!host_.CreateMainWindow()) return false;
  MainWindow& main = window();
  voice_.SpeakOn(main.board());
  main.PlaceOuter(res::kInitialWindowX, res::kInitialWindowY, res::kInitialWindowWidth,
                  res::kInitialWindowHeight);
  main.show();
  WaitForFirstPaint();
  // Only a shown window knows its frame: place it again now that the margins are known.
  main.PlaceOuter(res::kInitialWindowX, res::kInitialWindowY, res::kInitialWindowWidth,
                  res::kInitialWindowHeight);
  // The picture is the program's at this size; a larger client area shows it larger.
  main.board().SetOpeningClient(
      main.ClientAtOuter(res::kInitialWindowWidth, res::kInitialWindowHeight));
  return true;
}

// Windows' UpdateWindow paints before it returns; in Qt the first paint follows the
// window's exposure, so the events are served until it has happened.
void QtProgram::WaitForFirstPaint() {
  const QDeadlineTimer deadline(kFirstPaintWaitMs);
  while (window().board().paintCount() == 0 && !deadline.hasExpired() && !host_.destroyed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

int QtProgram::RunMessageLoop() {
  return host_.RunMessageLoop();
}
