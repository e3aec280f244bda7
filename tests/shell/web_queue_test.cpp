// The web window's queue and modal loops against a page that hands out prepared batches of
// events: the order Windows serves a queue in, and what a box's own loop passes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "shell/dialog_result.h"
#include "shell/web/web_events.h"
#include "shell/web/web_window.h"

namespace {

// A page whose every wait returns the next prepared batch; the boxes are noted.
class BatchPage : public Page {
 public:
  std::deque<std::vector<Message>> batches;
  std::vector<std::string> boxes;

  void WaitForEvents(std::vector<Message>& events) override {
    ASSERT_FALSE(batches.empty()) << "the program waited with no events left";
    events = batches.front();
    batches.pop_front();
  }
  void SetCaption(std::string_view) override {}
  void SetMenuItemEnabled(int, bool) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  void RepaintRequested() override {}
  void DestroyWindow() override {}
  void OpenMessageBox(std::string_view text) override { boxes.emplace_back(text); }
  void OpenDialog(const res::DialogTemplate&) override {}
  void CloseDialog() override {}
  void FlushStorage() override {}
  WindowCanvas::Size ClientSize() override { return {400, 400}; }
  DrawingSurface& CreateBackBuffer(int, int) override { std::abort(); }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}
};

constexpr Message Tick(int id) {
  return {msg::kTimer, static_cast<std::uintptr_t>(id), 0};
}
constexpr Message Move(int x) {
  return {msg::kMouseMove, 0, PointParam(x, 0)};
}

TEST(WebQueueTest, PageEventsFirstThenThePaintThenOneTickPerRunningTimer) {
  BatchPage page;
  WebQueue queue(page);
  queue.TimerStarted(1);
  queue.TimerStarted(2);
  queue.TimerStopped(2);
  page.batches = {{Tick(1), Tick(2), {msg::kKeyDown, 'U', 0}, Tick(1)}, {Move(7)}};
  EXPECT_EQ(queue.Next().id, msg::kKeyDown);
  queue.Invalidate();
  EXPECT_EQ(queue.Next().id, msg::kPaint);
  queue.Validate();
  const Message tick = queue.Next();
  EXPECT_EQ(tick.id, msg::kTimer);
  EXPECT_EQ(tick.wParam, 1u);
  // Timer 2 was stopped and timer 1's second tick merged with its first: the page is next.
  EXPECT_EQ(queue.Next().id, msg::kMouseMove);
}

TEST(WebQueueTest, StoppingATimerTakesItsPendingTickAway) {
  BatchPage page;
  WebQueue queue(page);
  queue.TimerStarted(1);
  page.batches = {{Tick(1), {msg::kKeyDown, 'N', 0}}, {Move(1)}};
  EXPECT_EQ(queue.Next().id, msg::kKeyDown);
  queue.TimerStopped(1);
  EXPECT_EQ(queue.Next().id, msg::kMouseMove);
}

TEST(WebQueueTest, OnlyTheNewestOfAdjacentMovesWaits) {
  BatchPage page;
  WebQueue queue(page);
  const Message down{msg::kRButtonDown, web::kRightButtonFlag, PointParam(3, 0)};
  page.batches = {{Move(1), Move(2), down, Move(4)}, {Move(5), Move(6)}};
  std::vector<int> xs;
  for (int i = 0; i < 4; ++i) xs.push_back(LowWord(queue.Next().lParam));
  EXPECT_EQ(xs, (std::vector<int>{2, 3, 4, 6}));
}

// A watch tick that comes while a box is open reaches the window procedure from the box's
// loop, once, and the box returns only when the page closes it.
TEST(WebWindowTest, MessageBoxLoopPassesTicksAndPaintsOn) {
  BatchPage page;
  WebWindow window(page);
  std::vector<std::uint32_t> handled;
  window.SetProcedure([&](const Message& message) -> std::optional<std::intptr_t> {
    handled.push_back(message.id);
    if (message.id == msg::kTimer) window.RequestRepaint();
    return 0;
  });
  window.StartTimer(1, 2000);
  page.batches = {{Tick(1), Tick(1)}, {{web::kBoxClosed, 0, 0}}};
  window.ShowMessage("The Game Has been won");
  EXPECT_EQ(page.boxes, std::vector<std::string>{"The Game Has been won"});
  EXPECT_EQ(handled, (std::vector<std::uint32_t>{msg::kTimer, msg::kPaint}));
}

TEST(WebWindowTest, DialogStaysOpenUntilOkOrCancel) {
  for (const int closing : {dlg::kOk, dlg::kCancel}) {
    BatchPage page;
    WebWindow window(page);
    int handled = 0;
    window.SetProcedure([&](const Message&) -> std::optional<std::intptr_t> {
      ++handled;
      return 0;
    });
    page.batches = {{{web::kDialogCommand, 7, 0}, {msg::kKeyDown, 'U', 0}},
                    {{web::kDialogCommand, static_cast<std::uintptr_t>(closing), 0}}};
    window.ShowModalDialog(dlg::kHelp);
    EXPECT_TRUE(page.batches.empty()) << "closed by command " << closing;
    EXPECT_EQ(handled, 1);
  }
}

}  // namespace
