/*
 * Carries out the program's window, menu, timer and drawing requests with Windows calls on the
 * attached window. Sizes arrive and leave in the program's pixels, and the shared scale turns them
 * into window pixels for the back buffer. The scale must therefore be current before a buffer is
 * created, resized or copied. Most calls need the window handle, so they come after AttachWindow.
 */
#include "shell/win32/win32_host.h"

#include <cstdint>
#include <string>

#include "shell/messages.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"
#include "shell/win32/box_window.h"
#include "shell/win32/dialog_proc.h"
#include "shell/win32/dialog_template.h"

void Win32Host::ShowMessage(std::string_view text) {
  // A string_view need not end in a zero, which the Windows call needs, hence the copy.
  const std::string terminated(text);
  ShowProgramMessageBox(window_, terminated.c_str(), res::kTitle);
}

// The status text becomes the main window's caption, replacing the title it was created with.
void Win32Host::SetStatusText(std::string_view text) {
  const std::string terminated(text);
  SetWindowTextA(window_, terminated.c_str());
}

void Win32Host::SetRedoItemEnabled(bool enabled) {
  EnableMenuItem(GetMenu(window_), cmd::kRedoMove,
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Checking a radio item goes through CheckMenuRadioItem, which clears the rest of the group from
// first to last. Unchecking one, or naming an item the table lacks, changes that single item's
// mark.
void Win32Host::SetMenuItemChecked(int commandId, bool checked) {
  const res::MenuItem* item = res::FindMenuItem(commandId);
  if (item && item->kind == res::ItemKind::kRadio && checked) {
    const res::RadioGroup group = res::RadioGroupOf(commandId);
    CheckMenuRadioItem(GetMenu(window_), static_cast<UINT>(group.first),
                       static_cast<UINT>(group.last), static_cast<UINT>(commandId), MF_BYCOMMAND);
    return;
  }
  CheckMenuItem(GetMenu(window_), static_cast<UINT>(commandId),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void Win32Host::MarkRadioItems() {
  for (const res::MenuPopup& popup : res::kMainMenuItems) {
    for (const res::MenuItem& item : popup.items) {
      if (item.kind == res::ItemKind::kRadio && item.checked) {
        SetMenuItemChecked(item.commandId, true);
      }
    }
  }
}

// With no callback given, the ticks arrive as WM_TIMER in the window procedure. Starting an id
// that is already running replaces its interval.
void Win32Host::StartTimer(int id, int intervalMs) {
  SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs), nullptr);
}

void Win32Host::StopTimer(int id) {
  KillTimer(window_, static_cast<UINT_PTR>(id));
}

void Win32Host::RequestRepaint() {
  RECT client{};
  GetClientRect(window_, &client);
  // FALSE leaves the background unerased, so the window does not flash its background colour
  // before the back buffer is copied over it.
  InvalidateRect(window_, &client, FALSE);
}

// Returns only when the dialog has ended, so the local template bytes stay alive throughout. An
// empty template shows nothing.
void Win32Host::ShowModalDialog(int templateId) {
  const std::vector<std::uint8_t> shown = ShownDialogTemplate(instance_, templateId);
  if (shown.empty()) return;
  DialogBoxIndirectParamA(instance_, reinterpret_cast<LPCDLGTEMPLATEA>(shown.data()), window_,
                          DialogProc, 0);
}

bool Win32Host::TakeOpeningClient() {
  RECT client{};
  GetClientRect(window_, &client);
  return scale_.SetOpening({client.right - client.left, client.bottom - client.top});
}

bool Win32Host::TakeClientSize(int width, int height) {
  return scale_.SetClient({width, height});
}

LPARAM Win32Host::ProgramPointParam(LPARAM windowPoint) const {
  const double scale = scale_.scale();
  if (scale == 1.0) return windowPoint;
  // Windows packs each coordinate in 16 bits; the window procedure reads them unsigned.
  const auto bits = static_cast<std::uint32_t>(windowPoint);
  // The low half is x and the high half y: 0x00640032 is x 50, y 100 before scaling.
  const int x = display_scale::ProgramCoordinate(static_cast<int>(bits & 0xFFFF), scale);
  const int y = display_scale::ProgramCoordinate(static_cast<int>(bits >> 16), scale);
  return static_cast<LPARAM>(PointParam(x, y));
}

LPARAM Win32Host::ProgramSizeParam() const {
  const display_scale::Extent client = scale_.programClient();
  return static_cast<LPARAM>(PointParam(client.width, client.height));
}

// Measures the window afresh and updates the scale as well, so a buffer sized from this answer
// matches the scale in use.
WindowCanvas::Size Win32Host::ClientSize() {
  RECT client{};
  GetClientRect(window_, &client);
  scale_.SetClient({client.right - client.left, client.bottom - client.top});
  const display_scale::Extent program = scale_.programClient();
  return {program.width, program.height};
}

DrawingSurface& Win32Host::CreateBackBuffer(int width, int height) {
  // The window procedure creates the back buffer in the first paint; should it ever come
  // earlier, the window's own DC stands in for the paint surface.
  const display_scale::Extent pixels = WindowPixels(width, height);
  if (paintSurface_) {
    backBuffer_.Create(paintSurface_, pixels.width, pixels.height);
  } else {
    HDC windowSurface = GetDC(window_);
    backBuffer_.Create(windowSurface, pixels.width, pixels.height);
    ReleaseDC(window_, windowSurface);
  }
  // The buffer draws in program pixels, so it needs the current scale again after each creation or
  // resize.
  backBuffer_.SetScale(scale_.scale());
  return backBuffer_;
}

void Win32Host::ResizeBackBuffer(int width, int height) {
  const display_scale::Extent pixels = WindowPixels(width, height);
  backBuffer_.Resize(pixels.width, pixels.height);
  backBuffer_.SetScale(scale_.scale());
}

// The paint surface is set only while WM_PAINT is handled, so the copy belongs inside a paint.
void Win32Host::CopyBackBufferToWindow(int width, int height) {
  const display_scale::Extent pixels = WindowPixels(width, height);
  backBuffer_.CopyTo(paintSurface_, pixels.width, pixels.height);
}

display_scale::Extent Win32Host::WindowPixels(int width, int height) const {
  // Under a display scale the program's client area stands for the window's whole one.
  if (scale_.scale() == 1.0) return {width, height};
  // Multiplying the program's size by the scale could miss the real edge by a rounded pixel, so
  // the stored window size is used and the arguments are ignored.
  return scale_.client();
}

void Win32Host::ReleaseBackBuffer() {
  backBuffer_.Release();
}

// The :: prefix picks the USER32 function; without it this method would call itself.
void Win32Host::DestroyWindow() {
  ::DestroyWindow(window_);
}

// Posts WM_QUIT, which ends the message loop in WinMain; the code comes back as the program's exit
// value.
void Win32Host::PostQuitMessage(int exitCode) {
  ::PostQuitMessage(exitCode);
}
