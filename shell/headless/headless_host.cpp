#include "shell/headless/headless_host.h"

#include "recording/notation.h"

HeadlessHost::HeadlessHost(std::ostream& out, int clientWidth, int clientHeight)
    : out_(out), client_{clientWidth, clientHeight} {}

void HeadlessHost::ShowMessage(std::string_view text) {
  Write(notation::Message(text));
}

void HeadlessHost::SetStatusText(std::string_view text) {
  Write(notation::Title(text));
}

void HeadlessHost::SetRedoItemEnabled(bool enabled) {
  Write(notation::RedoItem(enabled));
}

void HeadlessHost::StartTimer(int id, int intervalMs) {
  Write(notation::TimerStart(id, intervalMs));
}

void HeadlessHost::StopTimer(int id) {
  Write(notation::TimerStop(id));
}

void HeadlessHost::RequestRepaint() {
  Write(notation::Repaint());
  ++repaintRequests_;
}

void HeadlessHost::ShowModalDialog(int templateId) {
  Write(notation::Dialog(templateId));
}

void HeadlessHost::DestroyWindow() {
  Write(notation::Destroy());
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

void HeadlessHost::Write(const std::string& line) {
  out_ << line << '\n';
}
