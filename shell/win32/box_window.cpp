#include "shell/win32/box_window.h"

#include "shell/resources/message_box.h"
#include "shell/resources/resource_ids.h"
#include "shell/windows_behaviour/box_placement.h"

namespace {

constexpr char kFittedProperty[] = "QubBoxFitted";
constexpr char kProcedureProperty[] = "QubBoxProcedure";
constexpr UINT kComeBack = WM_APP + 1;

bool UnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Wine's X11 driver leaves its windows to the window manager unless its setting Managed says
// no; then Wine draws the frames itself, and no manager minimises anything. The registry is
// read through a library loaded for it, so that qub.exe imports nothing beyond USER32, GDI32
// and KERNEL32.
bool FramedByWindowManager() {
  if (!UnderWine()) return false;
  using GetValue = LONG(WINAPI*)(HKEY, const char*, const char*, DWORD, DWORD*, void*, DWORD*);
  HMODULE registry = LoadLibraryA("advapi32.dll");
  if (!registry) return true;
  const auto getValue =
      reinterpret_cast<GetValue>(reinterpret_cast<void*>(GetProcAddress(registry, "RegGetValueA")));
  char value[8] = {};
  DWORD size = sizeof value;
  const bool set = getValue && getValue(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver", "Managed",
                                        RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS;
  FreeLibrary(registry);
  // Wine takes y, t or 1 for yes; a missing setting means managed.
  return !set || value[0] == 'y' || value[0] == 'Y' || value[0] == 't' || value[0] == 'T' ||
         value[0] == '1';
}

// The system's message box procedure, with the minimise undone after it.
LRESULT CALLBACK StayingBox(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto original = reinterpret_cast<WNDPROC>(GetPropA(box, kProcedureProperty));
  if (KeepInSightMessage(box, message, wParam) && message == kComeBack) return 0;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropA(box, kProcedureProperty);
    RemovePropA(box, kFittedProperty);
  }
  return CallWindowProcA(original, box, message, wParam, lParam);
}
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

PixelRect ToPixelRect(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Over the middle of the window that opened it, within the work area of that window's
// screen, wherever the system would have put it.
void CentreOverOwner(HWND box) {
  HWND owner = GetWindow(box, GW_OWNER);
  if (!owner) return;
  RECT outer{};
  RECT ownerOuter{};
  GetWindowRect(box, &outer);
  GetWindowRect(owner, &ownerOuter);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const PixelRect placed = box_placement::CentredOver(ToPixelRect(outer), ToPixelRect(ownerOuter),
                                                      ToPixelRect(monitor.rcWork));
  SetWindowPos(box, nullptr, placed.x, placed.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
      CentreOverOwner(window);
      KeepInSight(window);
      if (FramedByWindowManager()) {
        SetPropA(window, kProcedureProperty,
                 reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StayingBox));
      }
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

void KeepInSight(HWND box) {
  if (!FramedByWindowManager()) return;
  SetWindowLongPtrA(box, GWL_STYLE, GetWindowLongPtrA(box, GWL_STYLE) | WS_MINIMIZEBOX);
}

bool KeepInSightMessage(HWND box, UINT message, WPARAM wParam) {
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE) {
    // Minimised as asked, then back once the minimise is through.
    PostMessageA(box, kComeBack, 0, 0);
    return true;
  }
  if (message == kComeBack) {
    // Shown again, the box takes the window under it along out of the manager's hiding.
    ShowWindow(box, SW_RESTORE);
    SetForegroundWindow(box);
    return true;
  }
  return false;
}

void ShowProgramMessageBox(HWND owner, const char* text, const char* caption) {
  // For this thread and this call only; a box opened while this one waits has its own.
  HHOOK hook = SetWindowsHookExA(WH_CBT, FitMessageBox, nullptr, GetCurrentThreadId());
  MessageBoxA(owner, text, caption, MB_OK);
  if (hook) UnhookWindowsHookEx(hook);
}
