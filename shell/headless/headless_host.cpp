#include "shell/headless/headless_host.h"

HeadlessHost::HeadlessHost(std::ostream& out, int clientWidth, int clientHeight)
    : out_(out), client_{clientWidth, clientHeight} {}

void HeadlessHost::ShowMessage(std::string_view text) {
  out_ << "message " << text << '\n';
}

void HeadlessHost::SetStatusText(std::string_view text) {
  out_ << "title " << text << '\n';
}

void HeadlessHost::SetRedoItemEnabled(bool enabled) {
  out_ << (enabled ? "redo on\n" : "redo off\n");
}

void HeadlessHost::StartTimer(int id, int intervalMs) {
  out_ << "timer start " << id << ' ' << intervalMs << '\n';
}

void HeadlessHost::StopTimer(int id) {
  out_ << "timer stop " << id << '\n';
}

void HeadlessHost::RequestRepaint() {
  out_ << "repaint\n";
  ++repaintRequests_;
}

void HeadlessHost::ShowModalDialog(int templateId) {
  out_ << "dialog " << templateId << '\n';
}

void HeadlessHost::DestroyWindow() {
  out_ << "destroy\n";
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
