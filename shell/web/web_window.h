#pragma once

#include <functional>
#include <optional>

#include "shell/messages.h"
#include "shell/web/page.h"
#include "shell/web/web_menu_bar.h"
#include "shell/web/web_queue.h"
#include "shell/window_host.h"
#include "shell/windows_behaviour/default_window.h"

// The main window on the page. Its services act on the page; its message boxes and dialogs
// run their own loop on the window's queue until they close, handing every other message to
// the window procedure as the main loop does, so paints and ticks go on while they are open.
class WebWindow : public WindowHost {
 public:
  using Procedure = DefaultWindow::Procedure;

  explicit WebWindow(Page& page);

  // The window procedure, before the first message.
  void SetProcedure(Procedure procedure) { defaultWindow_.SetProcedure(std::move(procedure)); }
  // Handlers of the page's own events that are not the boxes' (an opened file, the pole
  // pad's), while the window is there.
  void SetPageEventHandler(std::function<void(const Message&)> handler) {
    pageEventHandler_ = std::move(handler);
  }

  // Told after each frame the window shows, before the next message.
  void SetFrameShownHandler(std::function<void()> handler) { frameShown_ = std::move(handler); }

  // Creation at the page's client size.
  void Create();
  // The main loop: until the window procedure posts the quit message.
  void RunMessageLoop();
  // One message to its handler: the window procedure, or the page's own.
  void Dispatch(const Message& message);
  bool quitPosted() const { return quitPosted_; }
  int exitCode() const { return exitCode_; }

  // WindowServices
  void ShowMessage(std::string_view text) override;
  void SetStatusText(std::string_view text) override { page_.SetCaption(text); }
  void SetRedoItemEnabled(bool enabled) override;
  void SetMenuItemChecked(int commandId, bool checked) override {
    page_.SetMenuItemChecked(commandId, checked);
  }
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RequestRepaint() override;
  void ShowModalDialog(int templateId) override;

  // WindowCanvas
  Size ClientSize() override { return page_.ClientSize(); }
  DrawingSurface& CreateBackBuffer(int width, int height) override {
    return page_.CreateBackBuffer(width, height);
  }
  void ResizeBackBuffer(int width, int height) override { page_.ResizeBackBuffer(width, height); }
  void CopyBackBufferToWindow(int width, int height) override {
    page_.CopyBackBufferToWindow(width, height);
  }
  void ReleaseBackBuffer() override { page_.ReleaseBackBuffer(); }

  // WindowHost
  void DestroyWindow() override;
  void PostQuitMessage(int exitCode) override;

 private:
  // Takes messages until one for which done says yes; that one is not dispatched.
  void RunModalLoop(const std::function<bool(const Message&)>& done);

  Page& page_;
  WebQueue queue_;
  DefaultWindow defaultWindow_;
  WebMenuBar menuBar_{page_, [this](const Message& message) { Dispatch(message); }};
  std::function<void(const Message&)> pageEventHandler_;
  std::function<void()> frameShown_;
  bool quitPosted_ = false;
  int exitCode_ = 0;
};
