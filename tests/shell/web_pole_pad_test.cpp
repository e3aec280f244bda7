// The page's pole pad and announcements as the program drives them: a pole pressed on the pad
// reaches the window procedure as the click at a point that picks that pole, however the
// board is turned; the pad hears the board after every frame; every event is announced.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "recording/recording_surface.h"
#include "save/quick_save.h"
#include "shell/board_text.h"
#include "shell/web/web_events.h"
#include "shell/web/web_program.h"
#include "tests/support/scratch_dir.h"

namespace {

// A page whose every wait runs the next step: a step looks at the program and gives the
// events of that wait. After the last step the window is closed.
class StepPage : public Page {
 public:
  using Step = std::function<std::vector<Message>()>;
  std::deque<Step> steps;
  std::vector<std::string> announced;
  std::array<PadPole, kPoleCount> pad{};
  int padsShown = 0;

  void WaitForEvents(std::vector<Message>& events) override {
    if (steps.empty()) {
      events.push_back({msg::kClose, 0, 0});
      return;
    }
    Step step = std::move(steps.front());
    steps.pop_front();
    events = step();
    if (events.empty()) events.push_back({msg::kMouseMove, 0, 0});  // something to take
  }
  void SetCaption(std::string_view) override {}
  void SetMenuItemEnabled(int, bool) override {}
  void SetMenuItemChecked(int, bool) override {}
  void ShowMenuBar(const MenuKeyboard::State&) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  void RepaintRequested() override {}
  void DestroyWindow() override {}
  void OpenMessageBox(std::string_view) override {
    steps.push_front([] { return Boxed(); });
  }
  void OpenDialog(const res::DialogTemplate&) override {}
  void CloseDialog() override {}
  void ShowPolePad(const std::array<PadPole, kPoleCount>& poles, WindowCanvas::Size,
                   std::string_view) override {
    pad = poles;
    ++padsShown;
  }
  void Announce(std::string_view line) override { announced.emplace_back(line); }
  std::optional<std::vector<std::uint8_t>> OpenedFile(std::size_t) override { return std::nullopt; }
  WindowCanvas::Size ClientSize() override { return {400, 400}; }
  DrawingSurface& CreateBackBuffer(int, int) override { return surface_; }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

 private:
  static std::vector<Message> Boxed() { return {{web::kBoxClosed, 0, 0}}; }
  RecordingSurface surface_;
};

Message Key(std::uint32_t code) {
  return {msg::kKeyDown, code, 0};
}
Message Pole(int x, int y) {
  return {web::kPlayPole, static_cast<std::uintptr_t>(x + 4 * y), 0};
}
// A right drag by (dx, dy) from the middle: it turns the board.
std::vector<Message> Drag(int dx, int dy) {
  return {{msg::kRButtonDown, mk::kRightButton, PointParam(200, 200)},
          {msg::kMouseMove, mk::kRightButton, PointParam(200 + dx, 200 + dy)},
          {msg::kRButtonUp, 0, PointParam(200 + dx, 200 + dy)}};
}

class WebPolePadTest : public ::testing::Test {
 protected:
  testing_support::ScratchDir dir_;
  FolderSaveStore store_{dir_ / QuickSaveFileName};
  StepPage page_;
  WebProgram program_{page_, store_};

  void Step(StepPage::Step step) { page_.steps.push_back(std::move(step)); }
  void Step(std::vector<Message> events) {
    page_.steps.push_back([events] { return events; });
  }
  const Game& game() const { return program_.app().game(); }
};

TEST_F(WebPolePadTest, EveryPoleThroughThePadLandsOnThatPoleHoweverTheBoardIsTurned) {
  // Level 0 coloured so that no line of four forms, Red first:
  //   y 3: B B R R / y 2: R R B B / y 1: B B R R / y 0: R R B B  (x from 0 to 3)
  std::vector<std::array<int, 2>> red, blue;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) ((x < 2) == (y % 2 == 0) ? red : blue).push_back({x, y});
  }
  std::vector<std::array<int, 2>> order;
  for (std::size_t i = 0; i < red.size(); ++i) order.insert(order.end(), {red[i], blue[i]});
  // Two balls more, on level 1, where they raise their poles' points.
  order.push_back({0, 0});
  order.push_back({3, 3});

  struct Turn {
    int dx, dy, zoomOut;
  };
  // 50 px across is a quarter turn about the vertical; 25 px an eighth; dy tilts the board
  // towards a view from above and beyond.
  const Turn turns[] = {{0, 0, 0},  {50, 0, 0},  {100, 0, 0}, {25, 0, 0},  {-30, 0, 0},
                        {0, 60, 0}, {0, -40, 0}, {70, 45, 0}, {13, 20, 4}, {150, 100, 0}};
  int games = 0;
  for (const Turn& turn : turns) {
    Step({Key('C'), Key('N')});
    Step(Drag(turn.dx, turn.dy));
    for (int i = 0; i < turn.zoomOut; ++i) Step({Key(vk::kDown)});
    for (const auto& pole : order) Step({Pole(pole[0], pole[1])});
    Step([this, turn, &order, &games] {
      Board expected{};
      std::array<int, 16> height{};
      int player = 1;
      for (const auto& pole : order) {
        int& z = height[static_cast<std::size_t>(pole[0] + 4 * pole[1])];
        expected[CellIndex(pole[0], pole[1], z++)] = player;
        player = 3 - player;
      }
      EXPECT_EQ(game().board, expected) << "turned by " << turn.dx << "," << turn.dy;
      EXPECT_EQ(game().state.moveCount, static_cast<int>(order.size()));
      EXPECT_FALSE(game().state.gameOver);
      ++games;
      return std::vector<Message>{};
    });
  }
  program_.Run();
  EXPECT_EQ(games, static_cast<int>(std::size(turns)));
}

TEST_F(WebPolePadTest, APoleNoPixelCanPickPlaysNothingAndSaysWhy) {
  // Zoomed out until the whole board lies within a pixel: every click picks A1.
  for (int i = 0; i < 60; ++i) Step({Key(vk::kDown)});
  Step({Pole(3, 3)});
  Step([this] {
    EXPECT_EQ(game().state.moveCount, 0);
    EXPECT_EQ(page_.announced, std::vector<std::string>{HiddenPoleText(3, 3)});
    return std::vector<Message>{Pole(0, 0)};
  });
  Step([this] {
    EXPECT_EQ(game().board[CellIndex(0, 0, 0)], 1);
    return std::vector<Message>{};
  });
  program_.Run();
}

TEST_F(WebPolePadTest, APressThatPlaysNoBallSaysWhy) {
  // Four balls fill A1 (Red at level 1); the fifth press finds it full. Then Red plays B1,
  // C1 and D1 against Blue's B2 and C2, and wins along row 1; the presses after the win
  // play nothing.
  for (int i = 0; i < 4; ++i) Step({Pole(0, 0)});
  Step({Pole(0, 0)});
  for (const auto& [x, y] : {std::pair{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}) {
    Step({Pole(x, y)});
  }
  Step([this] {
    EXPECT_TRUE(game().state.gameOver);
    return std::vector<Message>{Pole(2, 2)};
  });
  program_.Run();
  const auto& said = page_.announced;
  ASSERT_GE(said.size(), 6u);
  EXPECT_EQ(said[4], FullPoleText(0, 0));
  EXPECT_EQ(said.back(), GameOverText());
  EXPECT_EQ(game().board[CellIndex(2, 2, 0)], 0);
}

TEST_F(WebPolePadTest, ThePadFollowsTheBoardAndEveryEventIsAnnouncedOnce) {
  Step({Pole(1, 2)});
  Step([this] {
    // The frame of the move has been shown: the pad has the ball.
    const PadPole* b3 = nullptr;
    for (const PadPole& pole : page_.pad) {
      if (pole.x == 1 && pole.y == 2) b3 = &pole;
    }
    EXPECT_TRUE(b3 && b3->text == "B3: Red" && b3->balls[0] == 1 && b3->balls[1] == 0);
    return std::vector<Message>{Key('A')};
  });
  Step({Key('U')});
  Step({Key('R')});
  std::vector<std::string> board;
  Step({{web::kTellBoard, 0, 0}});
  Step([this, &board] {
    board = BoardText(game(), std::nullopt);
    return std::vector<Message>{Key('N')};
  });
  program_.Run();

  ASSERT_GE(page_.announced.size(), 5u);
  EXPECT_EQ(page_.announced[0], "Red plays B3, level 1. Blue to move.");
  EXPECT_EQ(page_.announced[1].rfind("Computer (", 0), 0u) << page_.announced[1];
  EXPECT_NE(page_.announced[1].find("): Blue plays "), std::string::npos) << page_.announced[1];
  EXPECT_EQ(page_.announced[2].rfind("Undo: Blue's ball taken from ", 0), 0u);
  EXPECT_EQ(page_.announced[3].rfind("Redo: Blue plays ", 0), 0u);
  // The board on request (the turn, sixteen poles, the last ball), then the new game.
  ASSERT_EQ(board.size(), 18u);
  EXPECT_EQ(board.front(), "Red to move");
  EXPECT_EQ(std::vector<std::string>(page_.announced.begin() + 4, page_.announced.end() - 1),
            board);
  EXPECT_EQ(page_.announced.back(), "New game. Red to move.");
  EXPECT_GT(page_.padsShown, 4);
}

}  // namespace
