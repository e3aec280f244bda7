/*
 * Runs the page's main window off one queue: a loop takes the next message, and Dispatch sorts out
 * the page's own events, then offers the rest to the menu bar before the default window. Boxes
 * nest a second loop on the same queue. Quitting is a flag, which both loops check after a
 * dispatch.
 */
#include "shell/web/web_window.h"

#include "shell/resources/dialog_templates.h"
#include "shell/web/web_events.h"
#include "shell/windows_behaviour/dialog_result.h"

WebWindow::WebWindow(Page& page)
    : page_(page),
      queue_(page),
      defaultWindow_({.takeDown = [this] { page_.DestroyWindow(); },
                      .invalidate = [this] { queue_.Invalidate(); }}) {}

void WebWindow::Create() {
  const Size size = page_.ClientSize();
  defaultWindow_.Create(size.width, size.height);
}

void WebWindow::RunMessageLoop() {
  while (!quitPosted_) Dispatch(queue_.Next());
}

void WebWindow::Dispatch(const Message& message) {
  switch (message.id) {
    case web::kFileOpened:
      if (pageEventHandler_ && !defaultWindow_.destroyed()) pageEventHandler_(message);
      return;
    case web::kBoxClosed:
    case web::kDialogCommand:
      return;  // a box that is no longer waiting for it
    default:
      break;
  }
  if (defaultWindow_.destroyed() || menuBar_.Handle(message)) return;
  // Validated before the paint is handled, so an Invalidate made during it survives and brings
  // another paint.
  if (message.id == msg::kPaint) queue_.Validate();
  defaultWindow_.Dispatch(message);
}

void WebWindow::RunModalLoop(const std::function<bool(const Message&)>& done) {
  for (;;) {
    const Message message = queue_.Next();
    // Tested before dispatch, because Dispatch drops the boxes' own messages and the wait would
    // miss its end.
    if (done(message)) return;
    Dispatch(message);
    // A quit ends this wait too, with the box unanswered; the main loop then stops in turn.
    if (quitPosted_) return;
  }
}

void WebWindow::ShowMessage(std::string_view text) {
  page_.OpenMessageBox(text);
  RunModalLoop([](const Message& message) { return message.id == web::kBoxClosed; });
}

void WebWindow::ShowModalDialog(int templateId) {
  const res::DialogTemplate* dialogTemplate = res::FindDialogTemplate(templateId);
  if (!dialogTemplate) return;
  page_.OpenDialog(*dialogTemplate);
  // A command that maps to no dialog result falls through to Dispatch, which drops it, and the
  // dialog stays open.
  RunModalLoop([](const Message& message) {
    return message.id == web::kDialogCommand &&
           DialogResultForCommand(static_cast<int>(message.wParam)).has_value();
  });
  page_.CloseDialog();
}

void WebWindow::SetRedoItemEnabled(bool enabled) {
  page_.SetMenuItemEnabled(cmd::kRedoMove, enabled);
  menuBar_.SetItemEnabled(cmd::kRedoMove, enabled);
}

void WebWindow::StartTimer(int id, int intervalMs) {
  queue_.TimerStarted(id);
  page_.StartTimer(id, intervalMs);
}

void WebWindow::StopTimer(int id) {
  queue_.TimerStopped(id);
  page_.StopTimer(id);
}

void WebWindow::RequestRepaint() {
  queue_.Invalidate();
  page_.RepaintRequested();
}

void WebWindow::DestroyWindow() {
  defaultWindow_.Destroy();
}

void WebWindow::PostQuitMessage(int exitCode) {
  // Nothing is queued here, so messages still waiting are not drained first.
  quitPosted_ = true;
  exitCode_ = exitCode;
}
