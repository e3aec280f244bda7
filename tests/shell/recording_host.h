#pragma once

#include <string>
#include <vector>

#include "ports/window_canvas.h"
#include "recording/notation.h"
#include "recording/recording_services.h"
#include "recording/recording_surface.h"
#include "shell/window_host.h"

namespace shell_testing {

using Lines = std::vector<std::string>;

// A main window that writes every call down: the services and the destroy in the notation of
// qub-headless (calls), the back buffer's life cycle in canvasCalls ("create 400 400", "copy 400
// 400", "resize W H", "release"). The back buffer is a recording surface.
class RecordingHost : public WindowHost, public RecordingServices {
 public:
  Size ClientSize() override { return client; }
  DrawingSurface& CreateBackBuffer(int width, int height) override {
    canvasCalls.push_back("create " + Pair(width, height));
    return surface;
  }
  void ResizeBackBuffer(int width, int height) override {
    canvasCalls.push_back("resize " + Pair(width, height));
  }
  void CopyBackBufferToWindow(int width, int height) override {
    canvasCalls.push_back("copy " + Pair(width, height));
  }
  void ReleaseBackBuffer() override { canvasCalls.push_back("release"); }
  void DestroyWindow() override { Record(notation::Destroy()); }
  void PostQuitMessage(int exitCode) override { quitCode = exitCode; }

  Size client{400, 400};
  RecordingSurface surface;
  Lines canvasCalls;
  int quitCode = -1;

 private:
  static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
};

}  // namespace shell_testing
