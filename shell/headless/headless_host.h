#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "recording/recording_services.h"
#include "recording/recording_surface.h"
#include "shell/window_host.h"

// The main window of qub-headless: every service call becomes one output line (in the
// notation of RecordingServices), boxes and dialogs close at once, and the back buffer is a
// recording surface. Repaint requests are counted so that the driver can serve them as an
// idle message loop would.
class HeadlessHost : public WindowHost, public RecordingServices {
 public:
  HeadlessHost(std::ostream& out, int clientWidth, int clientHeight);

  void RequestRepaint() override;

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

 protected:
  void Record(std::string line) override;

 private:
  std::ostream& out_;
  Size client_;
  RecordingSurface surface_;
  std::function<void()> onDestroy_;
  int repaintRequests_ = 0;
  bool quitPosted_ = false;
  int exitCode_ = 0;
};
