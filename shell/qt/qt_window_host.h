#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "shell/messages.h"
#include "shell/qt/image_surface.h"
#include "shell/qt/main_window.h"
#include "shell/window_host.h"
#include "shell/windows_behaviour/default_window.h"

// The window-system services and the back buffer over Qt Widgets, acting on the one main
// window. Every event of the window, its timers included, goes through the default window
// behaviour to the window procedure given. Qt's showing of the window makes the creation order, the
// size event before the first paint.
class QtWindowHost : public WindowHost {
 public:
  using WindowProc = DefaultWindow::Procedure;

  explicit QtWindowHost(bool antialiased = true);
  ~QtWindowHost() override;

  void SetWindowProc(WindowProc proc) { defaultWindow_.SetProcedure(std::move(proc)); }
  // The main window, not shown yet. False if it could not be made.
  bool CreateMainWindow();
  MainWindow* window() const { return window_; }

  void ShowMessage(std::string_view text) override;
  void SetStatusText(std::string_view text) override;
  void SetRedoItemEnabled(bool enabled) override;
  void SetMenuItemChecked(int commandId, bool checked) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RequestRepaint() override;
  void ShowModalDialog(int templateId) override;

  Size ClientSize() override;
  DrawingSurface& CreateBackBuffer(int width, int height) override;
  void ResizeBackBuffer(int width, int height) override;
  void CopyBackBufferToWindow(int width, int height) override;
  void ReleaseBackBuffer() override;

  void DestroyWindow() override;
  // Ends the message loop with that exit code: now if it runs, else as soon as it starts.
  void PostQuitMessage(int exitCode) override;
  // The message loop with its quit request: the exit code.
  int RunMessageLoop();

  bool quitPosted() const { return quitPosted_; }
  int exitCode() const { return exitCode_; }
  bool destroyed() const { return defaultWindow_.destroyed(); }
  const ImageSurface& backBuffer() const { return surface_; }

 private:
  // Tests that cannot wait two seconds a watch tick run the timers faster through this,
  // declared in the tests only.
  friend struct QtWindowHostTestAccess;

  void TakeDownWindow();

  DefaultWindow defaultWindow_;
  QPointer<MainWindow> window_;
  ImageSurface surface_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  int timerDivisor_ = 1;
  bool loopRunning_ = false;
  bool quitPosted_ = false;
  int exitCode_ = 0;
};
