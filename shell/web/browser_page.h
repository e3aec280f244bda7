#pragma once

#include <string>

#include "shell/web/canvas_surface.h"
#include "shell/web/page.h"

// The page as JavaScript runs it (page/qub_page.js). While the program waits for events,
// and only then, control is back with the browser (Asyncify): JavaScript never calls into
// the program, it only queues events that the next wait returns.
class BrowserPage : public Page {
 public:
  // Builds the frame and the menu bar from the shared menu table, and opens the browser's
  // storage; the page hands out no event before it is open.
  BrowserPage();

  void WaitForEvents(std::vector<Message>& events) override;
  void SetCaption(std::string_view text) override;
  void SetMenuItemEnabled(int commandId, bool enabled) override;
  void SetMenuItemChecked(int commandId, bool checked) override;
  void ShowMenuBar(const MenuKeyboard::State& state) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RepaintRequested() override {}
  void DestroyWindow() override;
  void OpenMessageBox(std::string_view text) override;
  void OpenDialog(const res::DialogTemplate& dialogTemplate) override;
  void CloseDialog() override;
  void ShowPolePad(const std::array<PadPole, kPoleCount>& poles, WindowCanvas::Size client,
                   std::string_view status) override;
  void Announce(std::string_view line) override;
  std::optional<std::vector<std::uint8_t>> OpenedFile(std::size_t maxBytes) override;
  WindowCanvas::Size ClientSize() override;
  DrawingSurface& CreateBackBuffer(int width, int height) override;
  void ResizeBackBuffer(int width, int height) override;
  void CopyBackBufferToWindow(int width, int height) override;
  void ReleaseBackBuffer() override;

 private:
  CanvasSurface surface_;
  std::string shownPad_;  // what the pole pad shows, to send it again only when it changes
};
