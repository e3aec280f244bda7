#pragma once

#include "shell/win32/windows_api.h"

// The program's boxes and dialogs as windows: the program's icon on each (the system gives
// its own default icon otherwise), and message boxes wide enough for their caption.

// Gives the window the program's icons 107 (large) and 108 (small).
void GiveProgramIcon(HWND window);

// MessageBoxA(owner, text, caption, MB_OK), the box carrying the program's icon and at least
// res::kMessageBoxMinimumWidth wide (its controls kept centred), whatever the system sized
// it to.
void ShowProgramMessageBox(HWND owner, const char* text, const char* caption);
