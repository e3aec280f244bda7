#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "recording/recording_surface.h"
#include "shell/window_host.h"

// The main window of qub-headless: every service call becomes one output line, boxes and
// dialogs close at once, and the back buffer is a recording surface. Repaint requests are
// counted so that the driver can serve them as an idle message loop would.
class HeadlessHost : public WindowHost {
 public:
  HeadlessHost(std::ostream& out, int clientWidth, int clientHeight);

  void ShowMessage(std::string_view text) override;
  void SetStatusText(std::string_view text) override;
  void SetRedoItemEnabled(bool enabled) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RequestRepaint() override;
  void ShowModalDialog(int templateId) override;

  Size ClientSize() override { return client_; }
  DrawingSurface& CreateBackBuffer(int, int) override { return surface_; }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

  // As the real call does, destroying delivers the destroy event before it returns.
  void DestroyWindow() override;
  void PostQuitMessage(int exitCode) override;

  void SetDestroyHandler(std::function<void()> handler) { onDestroy_ = std::move(handler); }
  void SetClientSize(int width, int height) { client_ = {width, height}; }
  // The repaint requests made since the last call.
  int TakeRepaintRequests();
  bool quitPosted() const { return quitPosted_; }
  int exitCode() const { return exitCode_; }
  const RecordingSurface& surface() const { return surface_; }

 private:
  void Write(const std::string& line);

  std::ostream& out_;
  Size client_;
  RecordingSurface surface_;
  std::function<void()> onDestroy_;
  int repaintRequests_ = 0;
  bool quitPosted_ = false;
  int exitCode_ = 0;
};
