// The program's entry point on Windows: the window class, the main window at its initial
// place and outer size, the message loop with the accelerator table, and the shutdown after
// it.
#include "shell/app.h"
#include "shell/resources/resource_ids.h"
#include "shell/win32/ini_preferences.h"
#include "shell/win32/main_window.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/windows_api.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  char windowTitle[100] = {};
  char windowClassName[100] = {};
  LoadStringA(instance, res::kTitleString, windowTitle, sizeof windowTitle);
  LoadStringA(instance, res::kClassNameString, windowClassName, sizeof windowClassName);
  RegisterMainWindowClass(instance, windowClassName);

  Win32Host host(instance);
  IniPreferences preferences;
  App app(host, App::WorkingFolderStore(), preferences);
  app.Startup();
  host.CreateDrawingObjects();

  MainWindowBinding binding(host, app);
  HWND window = CreateWindowExA(0, windowClassName, windowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return 0;
  host.MarkRadioItems();
  SetWindowPos(window, nullptr, res::kInitialWindowX, res::kInitialWindowY,
               res::kInitialWindowWidth, res::kInitialWindowHeight, SWP_NOZORDER);
  // The picture is the program's at this size; a larger client area shows it larger.
  host.TakeOpeningClient();
  ShowWindow(window, showCommand);
  UpdateWindow(window);  // the first paint creates the back buffer and draws the first view

  HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(res::kAccelerators));
  MSG message{};
  // GetMessageA answers -1 on an error; ending the loop then beats spinning on it.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorA(message.hwnd, accelerators, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  app.Shutdown();
  host.ReleaseDrawingObjects();
  return static_cast<int>(message.wParam);
}
