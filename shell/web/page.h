#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ports/drawing_surface.h"
#include "ports/window_canvas.h"
#include "shell/messages.h"
#include "shell/pole_pad.h"
#include "shell/resources/dialog_templates.h"
#include "shell/windows_behaviour/menu_keyboard.h"

// The web page around the program, as the browser window's provider sees it: the frame the
// page draws (caption, menu bar, client canvas), its boxes and timers, the back buffer and
// the page's events. The browser build implements it in JavaScript; tests with a script.
class Page {
 public:
  virtual ~Page() = default;

  // Blocks until the page has at least one event and appends what it has to events: input,
  // menu commands, timer ticks, size changes and the page's own events (web_events.h).
  virtual void WaitForEvents(std::vector<Message>& events) = 0;

  virtual void SetCaption(std::string_view text) = 0;
  virtual void SetMenuItemEnabled(int commandId, bool enabled) = 0;
  // A check or radio item shown checked or not; checking a radio item unchecks the others of
  // its group.
  virtual void SetMenuItemChecked(int commandId, bool checked) = 0;
  // Draws the menu bar as its keyboard mode says: the title selected, its menu open or not,
  // the item highlighted.
  virtual void ShowMenuBar(const MenuKeyboard::State& state) = 0;
  // Ticks come as timer events, every intervalMs, until StopTimer.
  virtual void StartTimer(int id, int intervalMs) = 0;
  virtual void StopTimer(int id) = 0;
  // The window asked for a repaint; the paint itself comes from the queue once it is idle.
  virtual void RepaintRequested() = 0;
  // Removes the window from the page.
  virtual void DestroyWindow() = 0;

  // A modal box captioned "QUB" with one OK button over the window; closing it posts
  // web::kBoxClosed.
  virtual void OpenMessageBox(std::string_view text) = 0;
  // A modal dialog from its template; each of its commands (the button, Enter, Esc, the
  // close box) posts web::kDialogCommand and the dialog stays open until CloseDialog.
  virtual void OpenDialog(const res::DialogTemplate& dialogTemplate) = 0;
  virtual void CloseDialog() = 0;

  // The pole pad as the last frame left the board, in the pad's order; status says whose
  // turn it is. The poles' points are in the client pixels of the window procedure, whose
  // client area is client.
  virtual void ShowPolePad(const std::array<PadPole, kPoleCount>& poles, WindowCanvas::Size client,
                           std::string_view status) = 0;
  // One line for a screen reader to speak, after the ones before it.
  virtual void Announce(std::string_view line) = 0;
  // The bytes of the file the user opened, which web::kFileOpened announced: nothing when
  // it was larger than maxBytes (then never read) or could not be read. Each opened file is
  // handed out once.
  virtual std::optional<std::vector<std::uint8_t>> OpenedFile(std::size_t maxBytes) = 0;

  virtual WindowCanvas::Size ClientSize() = 0;
  virtual DrawingSurface& CreateBackBuffer(int width, int height) = 0;
  virtual void ResizeBackBuffer(int width, int height) = 0;
  virtual void CopyBackBufferToWindow(int width, int height) = 0;
  virtual void ReleaseBackBuffer() = 0;
};
