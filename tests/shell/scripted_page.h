#pragma once

#include <istream>
#include <ostream>
#include <vector>

#include "recording/recording_services.h"
#include "recording/recording_surface.h"
#include "shell/app.h"
#include "shell/web/page.h"

namespace testing_support {

// A page that plays a qub-headless script into the web window's queue, one script line each
// time the program waits, and writes every service the window asks of it in the headless
// notation. Its boxes and dialogs close as soon as the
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
  void SetMenuItemChecked(int commandId, bool checked) override {
    recorder_.SetMenuItemChecked(commandId, checked);
  }
  void ShowMenuBar(const MenuKeyboard::State&) override {}
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RepaintRequested() override;
  void DestroyWindow() override;
  void OpenMessageBox(std::string_view text) override;
  void OpenDialog(const res::DialogTemplate& dialogTemplate) override;
  void CloseDialog() override {}
  // The pad and the announcements are not part of the headless notation.
  void ShowPolePad(const std::array<PadPole, kPoleCount>&, WindowCanvas::Size,
                   std::string_view) override {}
  void Announce(std::string_view) override {}
  std::optional<std::vector<std::uint8_t>> OpenedFile(std::size_t) override { return std::nullopt; }
  WindowCanvas::Size ClientSize() override { return client_; }
  DrawingSurface& CreateBackBuffer(int, int) override { return surface_; }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

 private:
  // The services' lines go straight to the output, while the script lasts.
  class Recorder : public RecordingServices {
   public:
    explicit Recorder(ScriptedPage& page) : page_(page) {}
    void Record(std::string line) override { page_.Write(line); }

   private:
    ScriptedPage& page_;
  };

  void Write(const std::string& line);

  std::istream& script_;
  std::ostream& out_;
  Recorder recorder_{*this};
  RecordingSurface surface_;
  WindowCanvas::Size client_;
  const App* app_ = nullptr;
  bool boxOpen_ = false;
  bool dialogOpen_ = false;
  bool finished_ = false;
};

}  // namespace testing_support
