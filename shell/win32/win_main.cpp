// The program's entry point on Windows: the window class, the main window at (100, 100)
// with an outer size of 400 x 400, the message loop with the accelerator table, and the
// shutdown after it.
#include "shell/app.h"
#include "shell/win32/main_window.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/windows_api.h"

namespace {

constexpr int kTitleString = 103;
constexpr int kClassNameString = 109;
constexpr int kAccelerators = 109;
constexpr int initialWindowX = 100;
constexpr int initialWindowY = 100;
constexpr int initialWindowWidth = 400;
constexpr int initialWindowHeight = 400;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  char windowTitle[100] = {};
  char windowClassName[100] = {};
  LoadStringA(instance, kTitleString, windowTitle, sizeof windowTitle);
  LoadStringA(instance, kClassNameString, windowClassName, sizeof windowClassName);
  RegisterMainWindowClass(instance, windowClassName);

  Win32Host host(instance);
  App app(host);
  app.Startup();
  host.CreateDrawingObjects();

  MainWindowBinding binding(host, app);
  HWND window = CreateWindowExA(0, windowClassName, windowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);
  if (!window) return 0;
  SetWindowPos(window, nullptr, initialWindowX, initialWindowY, initialWindowWidth,
               initialWindowHeight, SWP_NOZORDER);
  ShowWindow(window, showCommand);
  UpdateWindow(window);  // the first paint creates the back buffer and draws the first view

  HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(kAccelerators));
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
