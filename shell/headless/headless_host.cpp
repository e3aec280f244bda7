#include "shell/headless/headless_host.h"

#include "recording/notation.h"

HeadlessHost::HeadlessHost(std::ostream& out, int clientWidth, int clientHeight)
    : out_(out), client_{clientWidth, clientHeight} {}

void HeadlessHost::RequestRepaint() {
  RecordingServices::RequestRepaint();
  ++repaintRequests_;
}

void HeadlessHost::DestroyWindow() {
  Record(notation::Destroy());
  if (onDestroy_) onDestroy_();
}

void HeadlessHost::PostQuitMessage(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
}

int HeadlessHost::TakeRepaintRequests() {
  const int requests = repaintRequests_;
  repaintRequests_ = 0;
  return requests;
}

void HeadlessHost::Record(std::string line) {
  out_ << line << '\n';
}
