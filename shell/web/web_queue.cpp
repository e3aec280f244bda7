/*
 * Hands out pending messages one at a time and asks the page for a new batch only when none is
 * left; Post files that batch into posted_ or dueTimers_.
 */
#include "shell/web/web_queue.h"

Message WebQueue::Next() {
  for (;;) {
    if (!posted_.empty()) {
      const Message message = posted_.front();
      posted_.pop_front();
      return message;
    }
    // The flag stays set until Validate, so an unvalidated paint would be returned again and
    // again.
    if (invalid_) return {msg::kPaint, 0, 0};
    if (!dueTimers_.empty()) {
      const int id = *dueTimers_.begin();
      dueTimers_.erase(dueTimers_.begin());
      return {msg::kTimer, static_cast<std::uintptr_t>(id), 0};
    }
    TakePageEvents();
  }
}

void WebQueue::TakePageEvents() {
  arrived_.clear();
  page_.WaitForEvents(arrived_);
  for (const Message& message : arrived_) Post(message);
}

void WebQueue::Post(const Message& message) {
  if (message.id == msg::kTimer) {
    const int id = static_cast<int>(message.wParam);
    if (runningTimers_.contains(id)) dueTimers_.insert(id);
    return;
  }
  // Only neighbours merge: move, click, move stays three messages.
  if (message.id == msg::kMouseMove && !posted_.empty() && posted_.back().id == msg::kMouseMove) {
    posted_.back() = message;
    return;
  }
  posted_.push_back(message);
}

void WebQueue::TimerStopped(int id) {
  runningTimers_.erase(id);
  dueTimers_.erase(id);
}
