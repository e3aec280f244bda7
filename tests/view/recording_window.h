#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/window_canvas.h"
#include "recording/recording_services.h"
#include "recording/recording_surface.h"

// A fake of the main window's canvas that writes down the back buffer's life cycle ("create
// 400 400", "copy 400 400"); the buffer is a recording surface, the services (RecordingServices)
// write their calls in the notation of qub-headless.
namespace view_testing {

using Lines = std::vector<std::string>;

class RecordingCanvas : public WindowCanvas {
 public:
  Size ClientSize() override { return client; }
  DrawingSurface& CreateBackBuffer(int width, int height) override {
    calls.push_back("create " + std::to_string(width) + " " + std::to_string(height));
    return surface;
  }
  void ResizeBackBuffer(int width, int height) override {
    calls.push_back("resize " + std::to_string(width) + " " + std::to_string(height));
  }
  void CopyBackBufferToWindow(int width, int height) override {
    calls.push_back("copy " + std::to_string(width) + " " + std::to_string(height));
  }
  void ReleaseBackBuffer() override { calls.push_back("release"); }

  Size client{400, 400};
  RecordingSurface surface;
  Lines calls;
};

}  // namespace view_testing
