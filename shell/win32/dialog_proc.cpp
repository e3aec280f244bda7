#include "shell/win32/dialog_proc.h"

#include <optional>

#include "shell/win32/box_window.h"
#include "shell/windows_behaviour/dialog_result.h"

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // A minimise still goes on to the default handling; only the way back is ours.
  if (KeepInSightMessage(dialog, message, wParam) && message != WM_SYSCOMMAND) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      GiveProgramIcon(dialog);
      KeepInSight(dialog);
      return TRUE;  // the system gives the focus to the first control that takes it
    case WM_COMMAND:
      if (const std::optional<int> result = DialogResultForCommand(LOWORD(wParam))) {
        EndDialog(dialog, *result);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
