#pragma once

#include <QApplication>
#include <memory>
#include <optional>

// The connection to the window system, with the argument list it keeps a reference to.
// The program's own command line is never passed on, so no argument (Qt's -platform and
// -style among them) has an effect.
struct WindowSystem {
  int argumentCount = 1;
  char programName[4] = "qub";
  char* arguments[2] = {programName, nullptr};
  std::optional<QApplication> application;
};

// Opens the window system. Where there is none (no display, no usable platform plugin) the
// process ends here with exit code 0 and without a word on any output, as a failed window
// creation ends the program.
std::unique_ptr<WindowSystem> OpenWindowSystem();
