/*
 * Passes messages to the procedure and adds the window system's own reactions to size and close
 * messages, until Destroy shuts the window for good.
 */
#include "shell/windows_behaviour/default_window.h"

void DefaultWindow::Create(int width, int height) {
  // Going through Dispatch also invalidates the window, which makes the first paint due.
  Dispatch({msg::kSize, 0, PointParam(width, height)});
}

std::optional<std::intptr_t> DefaultWindow::Dispatch(const Message& message) {
  if (destroyed_ || !procedure_) return std::nullopt;
  const std::optional<std::intptr_t> result = procedure_(message);
  if (!result && message.id == msg::kClose) Destroy();
  // The class style repaints the whole window after a size change.
  if (message.id == msg::kSize && !destroyed_ && window_.invalidate) window_.invalidate();
  return result;
}

void DefaultWindow::Destroy() {
  if (destroyed_) return;
  if (window_.takeDown) window_.takeDown();
  if (procedure_) procedure_({msg::kDestroy, 0, 0});
  destroyed_ = true;
}
