#pragma once

// The Windows headers for this folder, without the macros that would rename the program's
// own members: DrawingSurface::TextOut must stay TextOut, not become TextOutA.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef TextOut
