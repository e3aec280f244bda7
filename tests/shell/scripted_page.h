#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "shell/app.h"
#include "shell/headless/headless_host.h"
#include "shell/web/page.h"

namespace testing_support {

// A page that plays a qub-headless script into the web window's queue, one script line each
// time the program waits, and writes every service the window asks of it in the headless
// notation (through the headless window itself). Its boxes and dialogs close as soon as the
// program waits on them, as the headless ones do; `state` and `frame` print when every
// message of the lines before has been handled. At the end of the script, or at a line that
// does not parse, the page closes the window, unrecorded.
class ScriptedPage : public Page {
 public:
  ScriptedPage(std::istream& script, std::ostream& out, int clientWidth, int clientHeight);

  // The program whose state `state` prints.
  void SetApp(const App* app) { app_ = app; }

  void WaitForEvents(std::vector<Message>& events) override;
  void SetCaption(std::string_view text) override;
  void SetMenuItemEnabled(int commandId, bool enabled) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RepaintRequested() override;
  void DestroyWindow() override;
  void OpenMessageBox(std::string_view text) override;
  void OpenDialog(const res::DialogTemplate& dialogTemplate) override;
  void CloseDialog() override {}
  void FlushStorage() override {}
  WindowCanvas::Size ClientSize() override { return recorder_.ClientSize(); }
  DrawingSurface& CreateBackBuffer(int width, int height) override {
    return recorder_.CreateBackBuffer(width, height);
  }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

 private:
  std::istream& script_;
  std::ostream& out_;
  HeadlessHost recorder_;
  const App* app_ = nullptr;
  bool boxOpen_ = false;
  bool dialogOpen_ = false;
  bool finished_ = false;
};

}  // namespace testing_support
