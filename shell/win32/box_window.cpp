#include "shell/win32/box_window.h"

#include "shell/resources/message_box.h"
#include "shell/resources/resource_ids.h"

namespace {

constexpr char kFittedProperty[] = "QubBoxFitted";
constexpr int kStandardDpi = 96;

// Widens the box to the narrowest width, moving its controls along so they stay centred.
void Widen(HWND box) {
  RECT client{};
  GetClientRect(box, &client);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  const int wanted = MulDiv(res::kMessageBoxMinimumWidth, dpi, kStandardDpi);
  const int missing = wanted - (client.right - client.left);
  if (missing <= 0) return;
  RECT outer{};
  GetWindowRect(box, &outer);
  SetWindowPos(box, nullptr, outer.left - missing / 2, outer.top,
               outer.right - outer.left + missing, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(child, nullptr, place.left + missing / 2, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Sees the box the system makes for MessageBoxA as it is first activated, before it shows.
LRESULT CALLBACK FitMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpA(className, "#32770") == 0 && !GetPropA(window, kFittedProperty)) {
      SetPropA(window, kFittedProperty, window);
      GiveProgramIcon(window);
      Widen(window);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void GiveProgramIcon(HWND window) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  auto icon = [&](int id, int size) {
    return reinterpret_cast<LPARAM>(
        LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, LR_SHARED));
  };
  SendMessageA(window, WM_SETICON, ICON_BIG, icon(res::kAppIcon, GetSystemMetrics(SM_CXICON)));
  SendMessageA(window, WM_SETICON, ICON_SMALL,
               icon(res::kSmallIcon, GetSystemMetrics(SM_CXSMICON)));
}

void ShowProgramMessageBox(HWND owner, const char* text, const char* caption) {
  // For this thread and this call only; a box opened while this one waits has its own.
  HHOOK hook = SetWindowsHookExA(WH_CBT, FitMessageBox, nullptr, GetCurrentThreadId());
  MessageBoxA(owner, text, caption, MB_OK);
  if (hook) UnhookWindowsHookEx(hook);
}
