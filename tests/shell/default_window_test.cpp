// The default window behaviour's rules around a window procedure that notes what reaches it:
// creation, the default close, destroying, and the repaint after a size change.
#include "shell/windows_behaviour/default_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A window and a procedure that write down, in order, what happens to them; the procedure
// handles a close only when told to, and may destroy the window from a message's handler.
struct NotedWindow {
  // The manager's callbacks and the procedure write to this one list, so a single comparison
  // checks the order between them.
  Lines noted;
  bool handleClose = false;
  std::uint32_t destroyOn = 0;
  // The callbacks capture this, as the procedure set in the constructor does, so a NotedWindow has
  // to stay where it was built and must not be copied or moved.
  DefaultWindow manager{{.takeDown = [this] { noted.push_back("take down"); },
                         .invalidate = [this] { noted.push_back("invalidate"); }}};

  NotedWindow() {
    manager.SetProcedure([this](const Message& message) -> std::optional<std::intptr_t> {
      noted.push_back("message " + std::to_string(message.id));
      // The entry after Destroy() is written only once that call is back, so whatever destroying
      // sends from inside the handler stands before it in the list.
      if (message.id == destroyOn) {
        manager.Destroy();
        noted.push_back("destroy returned");
      }
      // An empty result means "not handled" and leaves the close to the default behaviour; 0 is a
      // result, so it counts as handled.
      if (message.id == msg::kClose && !handleClose) return std::nullopt;
      return 0;
    });
  }
};

const std::string kSize = "message " + std::to_string(msg::kSize);
const std::string kPaint = "message " + std::to_string(msg::kPaint);
const std::string kClose = "message " + std::to_string(msg::kClose);
const std::string kDestroy = "message " + std::to_string(msg::kDestroy);

TEST(DefaultWindow, CreationSendsTheSizeAndMakesTheFirstPaintDue) {
  NotedWindow window;
  Lines sizes;
  // This replaces the constructor's procedure, so handleClose and destroyOn have no effect in this
  // test. Width and height differ, so swapping the two words would show.
  window.manager.SetProcedure([&](const Message& message) -> std::optional<std::intptr_t> {
    sizes.push_back(std::to_string(LowWord(message.lParam)) + "x" +
                    std::to_string(HighWord(message.lParam)));
    window.noted.push_back("message " + std::to_string(message.id));
    return 0;
  });
  window.manager.Create(300, 201);
  EXPECT_EQ(window.noted, (Lines{kSize, "invalidate"}));
  EXPECT_EQ(sizes, (Lines{"300x201"}));
}

TEST(DefaultWindow, ACloseLeftUnhandledDestroysAndAHandledOneDoesNot) {
  NotedWindow unhandled;
  // The result is still empty although the default destroyed the window: it reports only what the
  // procedure answered.
  EXPECT_FALSE(unhandled.manager.Dispatch({msg::kClose, 0, 0}));
  EXPECT_EQ(unhandled.noted, (Lines{kClose, "take down", kDestroy}));
  EXPECT_TRUE(unhandled.manager.destroyed());

  NotedWindow handled;
  handled.handleClose = true;
  EXPECT_EQ(handled.manager.Dispatch({msg::kClose, 0, 0}), 0);
  EXPECT_EQ(handled.noted, (Lines{kClose}));
  EXPECT_FALSE(handled.manager.destroyed());
}

TEST(DefaultWindow, DestroyingSendsTheDestroyEventBeforeItReturnsAndOnlyOnce) {
  NotedWindow window;
  window.destroyOn = msg::kKeyDown;
  window.manager.Dispatch({msg::kKeyDown, 'N', 0});
  EXPECT_EQ(window.noted, (Lines{"message " + std::to_string(msg::kKeyDown), "take down", kDestroy,
                                 "destroy returned"}));
  window.noted.clear();
  // A second Destroy() neither takes the window down again nor sends another destroy message.
  window.manager.Destroy();
  EXPECT_TRUE(window.noted.empty());
}

TEST(DefaultWindow, NothingReachesTheProcedureOfADestroyedWindow) {
  NotedWindow window;
  window.manager.Destroy();
  window.noted.clear();
  // The empty list also shows that a late size message no longer invalidates and a late close does
  // not take the window down twice.
  for (const std::uint32_t id : {msg::kPaint, msg::kSize, msg::kClose, msg::kTimer}) {
    EXPECT_FALSE(window.manager.Dispatch({id, 0, 0})) << id;
  }
  EXPECT_TRUE(window.noted.empty());
}

TEST(DefaultWindow, OnlyASizeChangeInvalidatesTheWholeWindow) {
  NotedWindow window;
  window.manager.Dispatch({msg::kPaint, 0, 0});
  // The procedure answers this with 0, and the window is invalidated all the same, after the
  // procedure has seen the new size.
  window.manager.Dispatch({msg::kSize, 0, PointParam(600, 300)});
  window.manager.Dispatch({msg::kMouseMove, 0, PointParam(1, 2)});
  EXPECT_EQ(window.noted,
            (Lines{kPaint, kSize, "invalidate", "message " + std::to_string(msg::kMouseMove)}));
}

}  // namespace
