#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "recording/recording_services.h"
#include "recording/recording_surface.h"
#include "shell/window_host.h"
#include "shell/windows_behaviour/default_window.h"

// The main window of qub-headless: every service call becomes one output line (in the
// notation of RecordingServices), boxes and dialogs close at once, and the back buffer is a
// recording surface. A due paint (a repaint request, a size change) is kept so that the
// driver can serve it as an idle message loop would.
class HeadlessHost : public WindowHost, public RecordingServices {
 public:
  HeadlessHost(std::ostream& out, int clientWidth, int clientHeight);

  void SetProcedure(DefaultWindow::Procedure procedure) {
    defaultWindow_.SetProcedure(std::move(procedure));
  }
  // Creation at the client size given.
  void Create() { defaultWindow_.Create(client_.width, client_.height); }
  std::optional<std::intptr_t> Dispatch(const Message& message) {
    return defaultWindow_.Dispatch(message);
  }

  void RequestRepaint() override;

  Size ClientSize() override { return client_; }
  DrawingSurface& CreateBackBuffer(int, int) override { return surface_; }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

  void DestroyWindow() override { defaultWindow_.Destroy(); }
  void PostQuitMessage(int exitCode) override;

  void SetClientSize(int width, int height) { client_ = {width, height}; }
  // Whether a paint has become due since the last call.
  bool TakeDuePaint();
  bool quitPosted() const { return quitPosted_; }
  int exitCode() const { return exitCode_; }
  const RecordingSurface& surface() const { return surface_; }

 protected:
  void Record(std::string line) override;

 private:
  std::ostream& out_;
  Size client_;
  RecordingSurface surface_;
  DefaultWindow defaultWindow_;
  bool paintDue_ = false;
  bool quitPosted_ = false;
  int exitCode_ = 0;
};
