// The web window's queue and modal loops against a page that hands out prepared batches of
// events: the order Windows serves a queue in, and what a box's own loop passes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "shell/web/web_events.h"
#include "shell/web/web_window.h"
#include "shell/windows_behaviour/dialog_result.h"

namespace {

// A page whose every wait returns the next prepared batch; the boxes are noted.
class BatchPage : public Page {
 public:
  std::deque<std::vector<Message>> batches;
  std::vector<std::string> boxes;
  std::vector<MenuKeyboard::State> menuBar;  // every state the bar was drawn in

  void WaitForEvents(std::vector<Message>& events) override {
    ASSERT_FALSE(batches.empty()) << "the program waited with no events left";
    events = batches.front();
    batches.pop_front();
  }
  void SetCaption(std::string_view) override {}
  void SetMenuItemEnabled(int, bool) override {}
  void SetMenuItemChecked(int, bool) override {}
  void ShowMenuBar(const MenuKeyboard::State& state) override { menuBar.push_back(state); }
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  void RepaintRequested() override {}
  void DestroyWindow() override {}
  void OpenMessageBox(std::string_view text) override { boxes.emplace_back(text); }
  void OpenDialog(const res::DialogTemplate&) override {}
  void CloseDialog() override {}
  void ShowPolePad(const std::array<PadPole, kPoleCount>&, WindowCanvas::Size,
                   std::string_view) override {}
  void Announce(std::string_view) override {}
  std::optional<std::vector<std::uint8_t>> OpenedFile(std::size_t) override { return std::nullopt; }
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
  const Message down{msg::kRButtonDown, mk::kRightButton, PointParam(3, 0)};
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

// The bar the page draws runs as a window's bar does: the system keys and the pointer on it
// go to its keyboard mode, every key and click goes to it while it has the keyboard, and
// what it chooses reaches the window procedure as a command.
TEST(WebWindowTest, MenuBarTakesTheSystemKeysAndEveryKeyWhileItHasTheKeyboard) {
  BatchPage page;
  WebWindow window(page);
  std::vector<Message> handled;
  window.SetProcedure([&](const Message& message) -> std::optional<std::intptr_t> {
    handled.push_back(message);
    return 0;
  });
  const auto send = [&](std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam = 0) {
    handled.clear();
    window.Dispatch({id, wParam, lParam});
    return handled;
  };
  const auto pointer = [&](web::MenuPointer action, int index) {
    return send(web::kMenuPointer, static_cast<std::uintptr_t>(action), index);
  };
  const auto ids = [](const std::vector<Message>& messages) {
    std::vector<std::uint32_t> out;
    for (const Message& m : messages) out.push_back(m.id);
    return out;
  };
  using State = MenuKeyboard::State;

  EXPECT_EQ(ids(send(msg::kKeyDown, 'U')), (std::vector<std::uint32_t>{msg::kKeyDown}));
  EXPECT_TRUE(send(msg::kSysKeyDown, vk::kMenu).empty());
  EXPECT_TRUE(send(msg::kSysKeyUp, vk::kMenu).empty());  // Alt alone
  EXPECT_EQ(page.menuBar.back(), (State{0, false, -1}));
  EXPECT_TRUE(send(msg::kKeyDown, 'U').empty());  // the bar's now, and no title's letter
  EXPECT_TRUE(send(msg::kKeyDown, vk::kDown).empty());
  EXPECT_EQ(page.menuBar.back(), (State{0, true, 0}));
  const auto chosen = send(msg::kKeyDown, vk::kReturn);
  ASSERT_EQ(ids(chosen), (std::vector<std::uint32_t>{msg::kCommand}));
  EXPECT_EQ(chosen[0].wParam, static_cast<std::uintptr_t>(cmd::kNewGame));
  EXPECT_EQ(page.menuBar.back(), State{});

  // An accelerator: the command with 1 in the high word. Alt with no title's letter: nothing.
  const auto about = send(msg::kSysChar, '?');
  ASSERT_EQ(about.size(), 1u);
  EXPECT_EQ(about[0].wParam, (std::uintptr_t{1} << 16) | cmd::kAbout);
  EXPECT_TRUE(send(msg::kSysChar, 'q').empty());
  // Alt held down repeats; let go after a key with it, it is not alone.
  send(msg::kSysKeyDown, vk::kMenu);
  send(msg::kSysKeyDown, vk::kMenu, std::intptr_t{1} << 30);
  send(msg::kSysKeyDown, 'Q');
  send(msg::kSysKeyUp, vk::kMenu);
  EXPECT_EQ(page.menuBar.back(), State{});

  // A click while the bar has the keyboard only closes it; the next one is the window's.
  send(msg::kSysKeyDown, vk::kF10);
  EXPECT_EQ(page.menuBar.back(), (State{0, false, -1}));
  EXPECT_TRUE(send(msg::kLButtonDown, 0, PointParam(5, 5)).empty());
  EXPECT_EQ(page.menuBar.back(), State{});
  EXPECT_EQ(ids(send(msg::kLButtonDown, 0, PointParam(5, 5))),
            (std::vector<std::uint32_t>{msg::kLButtonDown}));
  // F10 as a plain key, as a script may send it, is the window's too.
  EXPECT_EQ(ids(send(msg::kKeyDown, vk::kF10)), (std::vector<std::uint32_t>{msg::kKeyDown}));

  // The pointer; the greyed Redo Move chooses nothing, Exit is chosen.
  window.SetRedoItemEnabled(false);
  EXPECT_TRUE(pointer(web::MenuPointer::kPressTitle, 0).empty());
  EXPECT_EQ(page.menuBar.back(), (State{0, true, -1}));
  pointer(web::MenuPointer::kEnterItem, 5);
  EXPECT_TRUE(pointer(web::MenuPointer::kClickItem, 5).empty());
  EXPECT_EQ(page.menuBar.back(), (State{0, true, 5}));
  EXPECT_EQ(pointer(web::MenuPointer::kClickItem, 7)[0].wParam, std::uintptr_t{cmd::kExit});
  pointer(web::MenuPointer::kPressTitle, 1);
  pointer(web::MenuPointer::kPressElsewhere, 0);
  EXPECT_EQ(page.menuBar.back(), State{});
}

}  // namespace
