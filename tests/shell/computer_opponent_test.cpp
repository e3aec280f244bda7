// The computer as an opponent through the window procedure: the choices kept between runs,
// a hint that changes nothing, and a move held back while a box is open. The pause, the
// replies, Undo and Redo of a turn and the demonstration game are transcripts
// (transcripts/computer_*.txt).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/computer_choices.h"
#include "tests/shell/recording_host.h"
#include "tests/support/app_test_access.h"

namespace {

using shell_testing::Lines;

class MemoryPreferences : public PreferenceStore {
 public:
  std::optional<std::string> Read() override { return text; }
  void Write(std::string_view written) override { text = std::string(written); }
  std::optional<std::string> text;
};

class MemoryStore : public SaveStore {
 public:
  std::optional<std::vector<std::uint8_t>> Read(std::size_t) override { return bytes; }
  bool Write(std::span<const std::uint8_t> written) override {
    bytes.emplace(written.begin(), written.end());
    return true;
  }
  std::optional<std::vector<std::uint8_t>> bytes;
};

// A host whose message boxes run onMessage while they are "open", as a box's own loop hands
// the window its ticks.
class BoxHost : public shell_testing::RecordingHost {
 public:
  void ShowMessage(std::string_view text) override {
    RecordingHost::ShowMessage(text);
    if (onMessage) onMessage();
  }
  std::function<void()> onMessage;
};

// A thinker that answers later, as the page's worker does: it keeps the questions.
class LaterThinker : public Thinker {
 public:
  std::optional<int> Think(const Board&, int, EngineLevel, int ticket) override {
    tickets.push_back(ticket);
    return std::nullopt;
  }
  std::vector<int> tickets;
};

// The program after its first paint, on a 400 x 400 client area.
struct Program {
  explicit Program(PreferenceStore& preferences, Thinker& thinker = App::ThinkNow())
      : app(host, store, preferences, thinker) {
    app.Startup();
    app.MainWindowProc({msg::kPaint, 0, 0});
  }
  ~Program() { app.Shutdown(); }

  void Command(int id) { app.MainWindowProc({msg::kCommand, static_cast<std::uintptr_t>(id), 0}); }
  void Tick(int id) { app.MainWindowProc({msg::kTimer, static_cast<std::uintptr_t>(id), 0}); }
  void Key(char key) { app.MainWindowProc({msg::kKeyDown, static_cast<std::uintptr_t>(key), 0}); }
  void Click(int x, int y) { app.MainWindowProc({msg::kLButtonDown, 0, PointParam(x, y)}); }
  void Thought(int pole, int ticket) {
    app.MainWindowProc({msg::kComputerThought, static_cast<std::uintptr_t>(pole), ticket});
  }
  const Game& game() { return AppTestAccess::game(app); }

  BoxHost host;
  MemoryStore store;
  App app;
};

TEST(ComputerChoices, TextKeepsWhatItKnowsAndTheStartsChoiceForTheRest) {
  struct Case {
    const char* text;
    ComputerChoices choices;
  };
  using L = EngineLevel;
  const Case cases[] = {
      {"", {}},
      {"red=1 blue=1 level=expert", {{true, true}, L::kExpert}},
      {"level=strong blue=1", {{false, true}, L::kStrong}},
      {"level=Strong", {{false, false}, L::kStrong}},  // a level's name in any case
      // Unknown values, keys and words leave the start's choice.
      {"red=2 blue=yes level=grandmaster", {}},
      {"red=1 colour=green nonsense level=", {{true, false}, L::kClassic}},
      {"red=1  blue=1", {{true, true}, L::kClassic}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChoicesFromText(c.text), c.choices) << c.text;
  // Every choice comes back from its text.
  for (bool red : {false, true}) {
    for (bool blue : {false, true}) {
      for (L level : kEngineLevels) {
        const ComputerChoices choices{{red, blue}, level};
        EXPECT_EQ(ChoicesFromText(ChoicesText(choices)), choices) << ChoicesText(choices);
      }
    }
  }
  EXPECT_EQ(ChoicesText({{false, true}, L::kExpert}), "red=0 blue=1 level=expert");
}

TEST(ComputerOpponent, ChoicesAreKeptAndTheNextRunStartsWithThem) {
  MemoryPreferences preferences;
  {
    Program first(preferences);
    EXPECT_EQ(first.host.calls, (Lines{"redo off"}));  // nothing stored: nothing new shown
    first.Command(cmd::kPlaysBlue);
    first.Command(cmd::kLevelStrong);
  }
  EXPECT_EQ(preferences.text, "red=0 blue=1 level=strong");

  // Only what differs from the menu's start is shown; Red is to move, so no pause yet.
  Program second(preferences);
  EXPECT_EQ(second.host.calls, (Lines{"redo off", "check 32781 on", "check 32783 on"}));
  EXPECT_TRUE(second.app.MainWindowProc({msg::kCommand, cmd::kPlaysRed, 0}).has_value());
  EXPECT_EQ(preferences.text, "red=1 blue=1 level=strong");

  // A demonstration game kept: the third run's computer starts playing Red on its own.
  Program third(preferences);
  EXPECT_EQ(third.host.calls, (Lines{"redo off", "check 32780 on", "check 32781 on",
                                     "check 32783 on", "timer start 2 500"}));
  // The first input of that run ends the demonstration and is kept so.
  third.Key('C');
  EXPECT_EQ(preferences.text, "red=0 blue=0 level=strong");
}

TEST(ComputerOpponent, HintMarksTheLevelsMoveAndChangesNothingElse) {
  // Expert is the search of Strong with a larger budget: Strong stands for both.
  using L = EngineLevel;
  for (const auto& [level, item] :
       {std::pair{L::kClassic, cmd::kLevelClassic}, std::pair{L::kStrong, cmd::kLevelStrong}}) {
    SCOPED_TRACE(std::string(LevelName(level)));
    NoPreferenceStore preferences;
    Program program(preferences);
    // A few moves in, Blue to move, one move taken back so that there is a redo history.
    for (int i = 0; i < 6; ++i) program.Key('A');
    program.Key('U');
    program.Command(item);
    program.Command(cmd::kSaveGame);
    const std::vector<std::uint8_t> before = *program.store.bytes;
    const Game& game = program.game();
    const std::vector<RedoEntry> redoBefore = game.redoStack;
    const std::uint32_t randomBefore = AppTestAccess::computer(program.app).random().state();
    program.host.calls.clear();

    program.Command(cmd::kHint);

    ASSERT_EQ(program.host.calls.size(), 2u);
    const std::string& title = program.host.calls[0];
    ASSERT_EQ(title.substr(0, 12), "title Hint: ");
    EXPECT_EQ(program.host.calls[1], "repaint");
    const int x = title[12] - 'A';
    const int y = title[13] - '1';
    const std::optional<Renderer::MarkedPole> marked =
        AppTestAccess::renderer(program.app).markedPole();
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(marked->x, x);
    EXPECT_EQ(marked->y, y);
    EXPECT_EQ(AppTestAccess::computer(program.app).random().state(), randomBefore);
    EXPECT_EQ(game.redoStack, redoBefore);
    program.Command(cmd::kSaveGame);
    EXPECT_EQ(*program.store.bytes, before);
    // The save was an input: the mark is gone.
    EXPECT_FALSE(AppTestAccess::renderer(program.app).markedPole().has_value());

    // The level then plays the hinted pole for that side.
    const int moves = game.state.moveCount;
    program.Command(cmd::kPlaysBlue);
    ASSERT_EQ(game.state.moveCount, moves + 1);
    const auto newest = std::find_if(game.balls.begin(), game.balls.end(),
                                     [&](const Ball& b) { return b.moveNumber == moves + 1; });
    ASSERT_NE(newest, game.balls.end());
    EXPECT_EQ(CellOfBall(*newest).x, x);
    EXPECT_EQ(CellOfBall(*newest).y, y);
  }
}

TEST(ComputerOpponent, NoMoveWhileABoxIsOpenTheNextTickAfterItPlays) {
  NoPreferenceStore preferences;
  Program program(preferences);
  program.Command(cmd::kPlaysBlue);
  program.app.MainWindowProc({msg::kLButtonDown, 0, PointParam(107, 292)});  // Red on A1
  ASSERT_EQ(program.game().state.moveCount, 1);
  int ticksInBox = 0;
  program.host.onMessage = [&] {
    ++ticksInBox;
    program.Tick(2);
  };
  program.Command(cmd::kSaveGame);
  program.host.onMessage = nullptr;
  EXPECT_EQ(ticksInBox, 1);
  EXPECT_EQ(program.game().state.moveCount, 1);  // the tick in the box played nothing
  program.host.calls.clear();
  program.Tick(2);
  EXPECT_EQ(program.game().state.moveCount, 2);
  EXPECT_EQ(program.host.calls.at(0), "timer stop 2");
}

TEST(ComputerOpponent, AnAnswerThatComesLaterPlaysOnlyForTheGameItWasAskedFor) {
  NoPreferenceStore preferences;
  LaterThinker thinker;
  Program program(preferences, thinker);
  const Game& game = program.game();
  program.Command(cmd::kLevelStrong);
  program.Command(cmd::kPlaysBlue);
  program.Click(107, 292);  // Red on A1; the pause, then the question
  program.Tick(2);
  ASSERT_EQ(thinker.tickets.size(), 1u);
  EXPECT_EQ(game.state.moveCount, 1);  // nothing played while it thinks
  program.Tick(2);                     // nor a second question asked
  EXPECT_EQ(thinker.tickets.size(), 1u);

  // Red's move taken back before the answer: the answer is stale.
  program.Key('U');
  program.Thought(5, thinker.tickets[0]);
  EXPECT_EQ(game.state.moveCount, 0);

  // Asked again after Red's next move; the answer is played as the level's move.
  program.Click(107, 292);
  program.Tick(2);
  ASSERT_EQ(thinker.tickets.size(), 2u);
  program.Thought(5, thinker.tickets[0]);  // an old ticket plays nothing
  EXPECT_EQ(game.state.moveCount, 1);
  program.host.calls.clear();
  program.Thought(5, thinker.tickets[1]);
  EXPECT_EQ(game.state.moveCount, 2);
  EXPECT_EQ(game.board[CellIndex(1, 1, 0)], 2);
  EXPECT_EQ(program.host.calls.at(0), "title Strong: B2");

  // A hint that comes later marks its pole, unless an input came first.
  program.Command(cmd::kHint);
  ASSERT_EQ(thinker.tickets.size(), 3u);
  program.Thought(msg::kNoPole, thinker.tickets[2]);  // no pole: nothing shown
  EXPECT_FALSE(AppTestAccess::renderer(program.app).markedPole().has_value());
  program.Command(cmd::kHint);
  program.Key('C');
  program.Thought(3, thinker.tickets[3]);
  EXPECT_FALSE(AppTestAccess::renderer(program.app).markedPole().has_value());
  program.Command(cmd::kHint);
  program.Thought(3, thinker.tickets[4]);
  ASSERT_TRUE(AppTestAccess::renderer(program.app).markedPole().has_value());
  EXPECT_EQ(AppTestAccess::renderer(program.app).markedPole()->x, 3);
  EXPECT_EQ(game.state.moveCount, 2);
}

}  // namespace
