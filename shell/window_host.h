#pragma once

#include "ports/window_canvas.h"
#include "ports/window_services.h"

// Everything the program needs of its main window: the services the logic calls, the back
// buffer, and the two life-cycle calls of the window procedure.
class WindowHost : public WindowServices, public WindowCanvas {
 public:
  virtual void DestroyWindow() = 0;
  virtual void PostQuitMessage(int exitCode) = 0;
};
