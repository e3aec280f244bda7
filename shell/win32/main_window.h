#pragma once

#include "shell/app.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/windows_api.h"

// The main window's class and its window procedure. Windows calls the procedure without
// any object, and the first messages (the size events of creation among them) arrive inside
// CreateWindowExA, before a handle could be stored anywhere: so the procedure reaches the
// program through the one binding that is alive while the window exists.
class MainWindowBinding {
 public:
  MainWindowBinding(Win32Host& host, App& app);
  MainWindowBinding(const MainWindowBinding&) = delete;
  MainWindowBinding& operator=(const MainWindowBinding&) = delete;
  ~MainWindowBinding();

  Win32Host& host;
  App& app;
};

// Every real message becomes a Message for App::MainWindowProc; what it leaves unhandled
// goes to DefWindowProcA. A paint is bracketed by BeginPaint and EndPaint here, so the
// back buffer is copied onto the paint surface.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Style CS_HREDRAW | CS_VREDRAW, icon 107, small icon 108, the arrow cursor, the window
// colour as background and menu 109.
void RegisterMainWindowClass(HINSTANCE instance, const char* className);
