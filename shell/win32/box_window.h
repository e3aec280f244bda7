#pragma once

#include "shell/win32/windows_api.h"

// The program's boxes and dialogs as windows: the program's icon on each (the system gives
// its own default icon otherwise), and message boxes wide enough for their caption.

// Gives the window the program's icons 107 (large) and 108 (small).
void GiveProgramIcon(HWND window);

// Under Wine framed by a window manager, which may minimise a dialog (openbox keeps a
// minimise button on every one and takes the window under it along): the window is let hear
// of a minimise, which Wine passes on only to windows with a minimise box, and brings itself
// back at once, its owner with it. Elsewhere (Windows, Wine drawing its own frames) nothing.
void KeepInSight(HWND box);
// The window procedure's part of it: true if it handled the message.
bool KeepInSightMessage(HWND box, UINT message, WPARAM wParam);

// MessageBoxA(owner, text, caption, MB_OK), the box carrying the program's icon and at least
// res::kMessageBoxMinimumWidth wide (its controls kept centred), whatever the system sized
// it to.
void ShowProgramMessageBox(HWND owner, const char* text, const char* caption);
