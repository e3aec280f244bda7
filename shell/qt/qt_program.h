#pragma once

#include "shell/app.h"
#include "shell/qt/board_voice.h"
#include "shell/qt/qt_window_host.h"

// The program in its Qt window, in the order of start-up: the game set up before the window
// exists, then the window created, placed, shown and painted once; the message loop; and
// the shutdown after it. A QApplication must exist for its whole life. The Computer menu's
// choices are kept in preferences (by default nowhere).
class QtProgram {
 public:
  explicit QtProgram(bool antialiased = true, PreferenceStore& preferences = App::NoPreferences());
  ~QtProgram();

  // Start-up up to the first paint. False (and nothing shown) if no window could be made.
  bool Start();
  // The message loop until the quit request; its exit code.
  int RunMessageLoop();
  void Shutdown() { app_.Shutdown(); }

  App& app() { return app_; }
  QtWindowHost& host() { return host_; }
  MainWindow& window() { return *host_.window(); }

 private:
  void WaitForFirstPaint();

  QtWindowHost host_;  // first: App is built on it
  App app_;
  BoardVoice voice_;  // what the board tells a screen reader
};
