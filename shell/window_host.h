#pragma once

#include "ports/window_canvas.h"
#include "ports/window_services.h"

// Everything the program needs of its main window: the services the logic calls, the back
// buffer, and the two life-cycle calls of the window procedure. The bases are virtual so that
// a host may take its services or canvas from a ready-made implementation (a recording one).
class WindowHost : public virtual WindowServices, public virtual WindowCanvas {
 public:
  virtual void DestroyWindow() = 0;
  virtual void PostQuitMessage(int exitCode) = 0;
};
