#include "shell/win32/win32_host.h"

#include <string>

#include "shell/messages.h"
#include "shell/resources/menu_table.h"
#include "shell/resources/resource_ids.h"
#include "shell/win32/box_window.h"
#include "shell/win32/dialog_proc.h"
#include "shell/win32/dialog_template.h"

void Win32Host::ShowMessage(std::string_view text) {
  const std::string terminated(text);
  ShowProgramMessageBox(window_, terminated.c_str(), res::kTitle);
}

void Win32Host::SetStatusText(std::string_view text) {
  const std::string terminated(text);
  SetWindowTextA(window_, terminated.c_str());
}

void Win32Host::SetRedoItemEnabled(bool enabled) {
  EnableMenuItem(GetMenu(window_), cmd::kRedoMove,
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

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

void Win32Host::StartTimer(int id, int intervalMs) {
  SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(intervalMs), nullptr);
}

void Win32Host::StopTimer(int id) {
  KillTimer(window_, static_cast<UINT_PTR>(id));
}

void Win32Host::RequestRepaint() {
  RECT client{};
  GetClientRect(window_, &client);
  InvalidateRect(window_, &client, FALSE);
}

void Win32Host::ShowModalDialog(int templateId) {
  const std::vector<std::uint8_t> shown = ShownDialogTemplate(instance_, templateId);
  if (shown.empty()) return;
  DialogBoxIndirectParamA(instance_, reinterpret_cast<LPCDLGTEMPLATEA>(shown.data()), window_,
                          DialogProc, 0);
}

WindowCanvas::Size Win32Host::ClientSize() {
  RECT client{};
  GetClientRect(window_, &client);
  return {client.right - client.left, client.bottom - client.top};
}

DrawingSurface& Win32Host::CreateBackBuffer(int width, int height) {
  // The window procedure creates the back buffer in the first paint; should it ever come
  // earlier, the window's own DC stands in for the paint surface.
  if (paintSurface_) {
    backBuffer_.Create(paintSurface_, width, height);
  } else {
    HDC windowSurface = GetDC(window_);
    backBuffer_.Create(windowSurface, width, height);
    ReleaseDC(window_, windowSurface);
  }
  return backBuffer_;
}

void Win32Host::ResizeBackBuffer(int width, int height) {
  backBuffer_.Resize(width, height);
}

void Win32Host::CopyBackBufferToWindow(int width, int height) {
  backBuffer_.CopyTo(paintSurface_, width, height);
}

void Win32Host::ReleaseBackBuffer() {
  backBuffer_.Release();
}

void Win32Host::DestroyWindow() {
  ::DestroyWindow(window_);
}

void Win32Host::PostQuitMessage(int exitCode) {
  ::PostQuitMessage(exitCode);
}
