#pragma once

#include <string_view>

#include "shell/display_scale.h"
#include "shell/win32/gdi_back_buffer.h"
#include "shell/win32/gdi_drawing_objects.h"
#include "shell/win32/windows_api.h"
#include "shell/window_host.h"

// The main window as the program sees it, made of USER32 and GDI32 calls. It learns its
// window from the first message the window procedure receives, and the paint surface of
// the paint being handled from the window procedure. The window procedure works in the
// program's pixels, the window's divided by the display scale; the back buffer has the
// window's pixels and draws the program's through GDI's world transform.
class Win32Host : public WindowHost {
 public:
  explicit Win32Host(HINSTANCE instance) : instance_(instance), backBuffer_(drawingObjects_) {}

  // Start-up, before the window exists / shutdown, after the loop.
  void CreateDrawingObjects() { drawingObjects_.Create(); }
  void ReleaseDrawingObjects() { drawingObjects_.Release(); }

  void AttachWindow(HWND window) { window_ = window; }
  // A plain menu resource knows no radio items: the radio items that start checked get their
  // bullet once the window has its menu.
  void MarkRadioItems();
  HWND window() const { return window_; }
  HINSTANCE instance() const { return instance_; }
  // Set between BeginPaint and EndPaint of the paint being handled, null otherwise.
  void SetPaintSurface(HDC surface) { paintSurface_ = surface; }

  // The display scale: the client area the window opened with, taken once it is placed, and
  // each new client size in window pixels. Both answer whether the scale changed.
  bool TakeOpeningClient();
  bool TakeClientSize(int width, int height);
  // A size or mouse message's lParam in the program's pixels.
  LPARAM ProgramPointParam(LPARAM windowPoint) const;
  LPARAM ProgramSizeParam() const;

  // WindowServices
  void ShowMessage(std::string_view text) override;
  void SetStatusText(std::string_view text) override;
  void SetRedoItemEnabled(bool enabled) override;
  void SetMenuItemChecked(int commandId, bool checked) override;
  void StartTimer(int id, int intervalMs) override;
  void StopTimer(int id) override;
  void RequestRepaint() override;
  void ShowModalDialog(int templateId) override;

  // WindowCanvas
  Size ClientSize() override;
  DrawingSurface& CreateBackBuffer(int width, int height) override;
  void ResizeBackBuffer(int width, int height) override;
  void CopyBackBufferToWindow(int width, int height) override;
  void ReleaseBackBuffer() override;

  // WindowHost
  void DestroyWindow() override;
  void PostQuitMessage(int exitCode) override;

 private:
  // The back buffer's size in window pixels for the program's client area of this size.
  display_scale::Extent WindowPixels(int width, int height) const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HDC paintSurface_ = nullptr;
  GdiDrawingObjects drawingObjects_;
  GdiBackBuffer backBuffer_;
  display_scale::WindowScale scale_;
};
