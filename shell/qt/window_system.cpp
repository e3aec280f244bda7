#include "shell/qt/window_system.h"

#include <QtGlobal>
#include <cstdlib>

namespace {

// Qt reports a platform it cannot open with a fatal message and aborts; the program must
// end silently with exit code 0 instead. Nothing has been set up yet that needs releasing.
void SilentUntilOpen(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) std::_Exit(0);
}

}  // namespace

std::unique_ptr<WindowSystem> OpenWindowSystem() {
  auto system = std::make_unique<WindowSystem>();
  const QtMessageHandler previous = qInstallMessageHandler(SilentUntilOpen);
  system->application.emplace(system->argumentCount, system->arguments);
  qInstallMessageHandler(previous);
  // Only the destroy event ends the program, not the last window's closing.
  QApplication::setQuitOnLastWindowClosed(false);
  return system;
}
