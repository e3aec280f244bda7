#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "shell/messages.h"

// What the window system does around the window procedure, as Windows does it for its own
// windows; every provider whose system does not do it itself keeps its window's rules here:
// - creation sends the new window's size event, and its first paint follows;
// - a close request the procedure leaves unhandled destroys the window;
// - destroying sends the destroy event before it returns, and after it no event reaches
//   the procedure;
// - a size change repaints the whole window.
// The provider gives how its window goes from the screen and how the whole of it is marked
// for a paint.
class DefaultWindow {
 public:
  using Procedure = std::function<std::optional<std::intptr_t>(const Message&)>;

  struct Window {
    // The window leaves the screen and its timers stop; once, just before the destroy event.
    std::function<void()> takeDown;
    // The whole client area is painted once no other message waits.
    std::function<void()> invalidate;
  };

  explicit DefaultWindow(Window window) : window_(std::move(window)) {}

  // The window procedure, before the first message.
  void SetProcedure(Procedure procedure) { procedure_ = std::move(procedure); }

  // Creation: the size event of a new window of that client size; the first paint is due.
  void Create(int width, int height);
  // One message to the window procedure and the default handling of what it leaves: the
  // procedure's result, nullopt if unhandled or if the window is gone.
  std::optional<std::intptr_t> Dispatch(const Message& message);
  // The window goes; the destroy event has reached the procedure when this returns.
  // Destroying a destroyed window does nothing.
  void Destroy();

  bool destroyed() const { return destroyed_; }

 private:
  Window window_;
  Procedure procedure_;
  bool destroyed_ = false;
};
