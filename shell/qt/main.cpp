/*
 * Runs the program; a failed start skips the loop but still shuts down, returning 0.
 */
#include "shell/qt/qt_preferences.h"
#include "shell/qt/qt_program.h"
#include "shell/qt/window_system.h"

// Command-line arguments are not read.
int main() {
  // Must outlive the inner block's objects.
  const auto windowSystem = OpenWindowSystem();
  int exitCode = 0;
  {
    QtPreferences preferences;
    QtProgram program(true, preferences);
    if (program.Start()) exitCode = program.RunMessageLoop();
    program.Shutdown();
  }
  return exitCode;
}
