#include "shell/qt/qt_window_host.h"

#include <QCoreApplication>

#include "shell/qt/latin1.h"
#include "shell/qt/message_box.h"
#include "shell/qt/template_dialog.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/resource_ids.h"

QtWindowHost::QtWindowHost(bool antialiased)
    : defaultWindow_(
          {.takeDown = [this] { TakeDownWindow(); }, .invalidate = [this] { RequestRepaint(); }}),
      surface_(antialiased) {}

QtWindowHost::~QtWindowHost() {
  timers_.clear();
  delete window_.data();
}

bool QtWindowHost::CreateMainWindow() {
  window_ = new MainWindow(
      [this](int commandId) {
        // A menu item's command: its id in the low word, 0 (menu) in the high word.
        defaultWindow_.Dispatch(Message{msg::kCommand, static_cast<std::uintptr_t>(commandId), 0});
      },
      [this] {
        defaultWindow_.Dispatch(Message{msg::kClose, 0, 0});
      });
  window_->board().SetSink([this](const Message& message) { defaultWindow_.Dispatch(message); });
  return true;
}

void QtWindowHost::ShowMessage(std::string_view text) {
  MessageBox box(Latin1(res::kTitle), Latin1(text), window_);
  // The box's own loop keeps serving paints and timer ticks; input to the window waits.
  box.exec();
}

void QtWindowHost::SetStatusText(std::string_view text) {
  if (window_) window_->setWindowTitle(Latin1(text));
}

void QtWindowHost::SetRedoItemEnabled(bool enabled) {
  if (!window_) return;
  if (QAction* redo = window_->menu().Item(cmd::kRedoMove)) redo->setEnabled(enabled);
}

void QtWindowHost::SetMenuItemChecked(int commandId, bool checked) {
  if (!window_) return;
  // A radio item's group unchecks the others itself.
  if (QAction* item = window_->menu().Item(commandId)) item->setChecked(checked);
}

void QtWindowHost::StartTimer(int id, int intervalMs) {
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    // Qt holds a timer's next shot back while the handler of its last one runs, so a tick
    // that opens a box would get no further tick until the box closed. A window timer's
    // ticks reach the window procedure from the box's loop too: one shot at a time, the
    // next one started before this one is handled.
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [this, id, shot = timer.get()] {
      shot->start();
      defaultWindow_.Dispatch(Message{msg::kTimer, static_cast<std::uintptr_t>(id), 0});
    });
  }
  // Setting a running timer again restarts it with the new interval.
  timer->start(intervalMs / timerDivisor_);
}

void QtWindowHost::StopTimer(int id) {
  // Stopped, not deleted: the call may come from within that timer's own tick.
  if (const auto found = timers_.find(id); found != timers_.end()) found->second->stop();
}

void QtWindowHost::RequestRepaint() {
  if (window_) window_->board().update();
}

void QtWindowHost::ShowModalDialog(int templateId) {
  const res::DialogTemplate* chosen = res::FindDialogTemplate(templateId);
  if (!chosen || !window_) return;
  TemplateDialog dialog(*chosen, &window_->board());
  dialog.exec();
}

WindowCanvas::Size QtWindowHost::ClientSize() {
  if (!window_) return {};
  const QSize size = window_->board().programClient();
  return {size.width(), size.height()};
}

DrawingSurface& QtWindowHost::CreateBackBuffer(int width, int height) {
  ResizeBackBuffer(width, height);
  return surface_;
}

void QtWindowHost::ResizeBackBuffer(int width, int height) {
  // One image pixel to each of the screen's: the display scale on top of the screen's own.
  const qreal ratio =
      window_ ? window_->board().devicePixelRatioF() * window_->board().displayScale() : 1.0;
  surface_.Resize(width, height, ratio);
}

void QtWindowHost::CopyBackBufferToWindow(int width, int height) {
  if (window_) window_->board().CopyBackBuffer(surface_.image(), width, height);
}

void QtWindowHost::ReleaseBackBuffer() {
  surface_.Release();
}

void QtWindowHost::DestroyWindow() {
  if (window_) defaultWindow_.Destroy();
}

void QtWindowHost::TakeDownWindow() {
  if (!window_) return;
  // A destroyed window's timers go with it.
  for (auto& [id, timer] : timers_) timer->stop();
  window_->hide();
  // Deleted once control is back in the loop: this may run inside one of its own handlers.
  window_->deleteLater();
}

void QtWindowHost::PostQuitMessage(int exitCode) {
  quitPosted_ = true;
  exitCode_ = exitCode;
  // Qt keeps an exit asked for outside its loop and ends every later modal loop at once
  // with it; so only a running loop is told.
  if (loopRunning_) QCoreApplication::exit(exitCode);
}

int QtWindowHost::RunMessageLoop() {
  if (quitPosted_) return exitCode_;
  loopRunning_ = true;
  const int code = QCoreApplication::exec();
  loopRunning_ = false;
  return quitPosted_ ? exitCode_ : code;
}
