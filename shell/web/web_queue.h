#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "shell/messages.h"
#include "shell/web/page.h"

// The window's one message queue, served as Windows serves a thread's queue: the page's
// events in order (one pending mouse move at most, the newest), then a paint when some part
// of the window is invalid, then the tick of a running timer (one pending per timer). Every
// loop of the program, its main loop and the loops of its modal boxes, takes from here.
class WebQueue {
 public:
  explicit WebQueue(Page& page) : page_(page) {}

  // Blocks, through the page, until there is a message.
  Message Next();

  void Post(const Message& message);
  // A paint is due once no other message is waiting.
  void Invalidate() { invalid_ = true; }
  // The paint being handled validates the window.
  void Validate() { invalid_ = false; }
  void TimerStarted(int id) { runningTimers_.insert(id); }
  // A stopped timer's pending tick goes with it.
  void TimerStopped(int id);

 private:
  void TakePageEvents();

  Page& page_;
  std::deque<Message> posted_;
  std::vector<Message> arrived_;
  bool invalid_ = false;
  std::set<int> runningTimers_;
  std::set<int> dueTimers_;
};
