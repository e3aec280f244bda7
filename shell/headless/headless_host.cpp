/*
 * Turns the window-system calls of a headless run into output lines and into flags that the driver
 * polls between events.
 */
#include "shell/headless/headless_host.h"

#include <utility>

#include "recording/notation.h"

HeadlessHost::HeadlessHost(std::ostream& out, int clientWidth, int clientHeight)
    : out_(out),
      client_{clientWidth, clientHeight},
      defaultWindow_({.takeDown = [this] { Record(notation::Destroy()); },
                      .invalidate = [this] { paintDue_ = true; }}) {}

void HeadlessHost::RequestRepaint() {
  RecordingServices::RequestRepaint();
  paintDue_ = true;
}

void HeadlessHost::PostQuitMessage(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
}

bool HeadlessHost::TakeDuePaint() {
  // Reading the flag clears it, so several requests before one call give a single paint.
  return std::exchange(paintDue_, false);
}

void HeadlessHost::Record(std::string line) {
  out_ << line << '\n';
}
