/*
 * Connects Windows' plain callback to the host and the app through one global binding. The first
 * message gives the host its window; sizes and mouse points are then converted to the program's
 * pixels before the app sees them. What the app leaves unhandled, paints apart, goes to Windows
 * with the lParam it came with. The binding must exist before the window is created, or the
 * creation messages would miss the program.
 */
#include "shell/win32/main_window.h"

#include <cassert>
#include <optional>

#include "shell/messages.h"
#include "shell/resources/resource_ids.h"

namespace {

MainWindowBinding* activeBinding = nullptr;

constexpr int kClassIcon = res::kAppIcon;
constexpr int kSmallIcon = res::kSmallIcon;
constexpr int kMainMenu = res::kMainMenu;

}  // namespace

// Host and app are only borrowed, so both must outlive the binding.
MainWindowBinding::MainWindowBinding(Win32Host& host, App& app) : host(host), app(app) {
  assert(activeBinding == nullptr && "one main window at a time");
  activeBinding = this;
}

MainWindowBinding::~MainWindowBinding() {
  activeBinding = nullptr;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!activeBinding) return DefWindowProcA(window, message, wParam, lParam);
  Win32Host& host = activeBinding->host;
  // CreateWindowExA has not yet returned when the first messages come, so the handle is taken from
  // the message itself.
  if (!host.window()) host.AttachWindow(window);

  // The window procedure hears sizes and points in the program's pixels; the default
  // handling gets the window's own.
  const LPARAM windowLParam = lParam;
  switch (message) {
    case WM_SIZE:
      // The new size goes in first, because ProgramSizeParam answers from the size and scale
      // stored by this call.
      host.TakeClientSize(LOWORD(lParam), HIWORD(lParam));
      lParam = host.ProgramSizeParam();
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      lParam = host.ProgramPointParam(lParam);
      break;
    default:
      break;
  }
  const Message event{message, wParam, lParam};
  std::optional<std::intptr_t> result;
  // BeginPaint also validates the dirty region; without it Windows would keep sending WM_PAINT.
  // For the same reason an unhandled paint answers 0 and skips the default handling.
  if (message == WM_PAINT) {
    PAINTSTRUCT paint{};
    host.SetPaintSurface(BeginPaint(window, &paint));
    result = activeBinding->app.MainWindowProc(event);
    host.SetPaintSurface(nullptr);
    EndPaint(window, &paint);
    return result.value_or(0);
  }
  result = activeBinding->app.MainWindowProc(event);
  // A result of 0 still counts as handled; only an empty one goes on to DefWindowProcA.
  if (result) return *result;
  return DefWindowProcA(window, message, wParam, windowLParam);
}

void RegisterMainWindowClass(HINSTANCE instance, const char* className) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.cbClsExtra = 0;
  windowClass.cbWndExtra = 0;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kClassIcon));
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Windows accepts a system colour's index plus one here in place of a brush handle.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszMenuName = MAKEINTRESOURCEA(kMainMenu);
  windowClass.lpszClassName = className;
  windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(kSmallIcon));
  RegisterClassExA(&windowClass);
}
