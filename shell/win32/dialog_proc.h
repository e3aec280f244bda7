#pragma once

#include "shell/win32/windows_api.h"

// The dialog procedure of the About and Help boxes: OK (Enter, Done) and Cancel (Esc, the
// close box) end the dialog with their id.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
