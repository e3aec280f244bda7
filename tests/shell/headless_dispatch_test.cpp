// Which keys and commands clear the winning line's outline and which present a frame, run
// through qub-headless from a won position.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/messages.h"
#include "tests/shell/headless_run.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunHeadlessScript;

// Clicks on the ground points of the initial 400 x 400 view: player one fills row y = 0 of
// level 0, player two plays on row y = 1 between; the seventh click wins.
constexpr std::string_view kWinningClicks =
    "lclick 107 292\nlclick 120 280\nlclick 169 292\nlclick 173 280\n"
    "lclick 230 292\nlclick 226 280\nlclick 292 292\n";

int CountHighlighted(const std::string& stateBlock) {
  std::istringstream lines(stateBlock);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("ball ") && line.ends_with(" 1")) ++count;
  }
  return count;
}

// The output of `event` alone, and the state block after it.
struct After {
  std::string out;
  std::string state;
};

After RunAfterWin(std::string_view event) {
  const std::string prefix = std::string(kWinningClicks);
  const auto before = RunHeadlessScript(prefix);
  const auto run = RunHeadlessScript(prefix + std::string(event) + "\nstate\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with(before.out));
  const std::string tail = run.out.substr(before.out.size());
  const std::size_t state = tail.find("state\n");
  return {tail.substr(0, state), tail.substr(state)};
}

TEST(HeadlessDispatch, WinningClicksWinForPlayerOne) {
  const auto run = RunHeadlessScript(std::string(kWinningClicks) + "state\n");
  EXPECT_NE(run.out.find("repaint\nmessage The Game Has been won\nredo off\nstate\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("gameover 1\n"), std::string::npos);
  EXPECT_EQ(CountHighlighted(run.out), 4);
}

struct EventCase {
  const char* event;
  const char* output;
  int highlightedAfter;
};

TEST(HeadlessDispatch, KeysAndCommandsAfterAWin) {
  const EventCase cases[] = {
      {"key C", "repaint\n", 4},  // the only key that keeps the outline
      {"key Up", "repaint\n", 0},
      {"key Down", "repaint\n", 0},
      {"key Left", "repaint\n", 0},
      {"key Right", "repaint\n", 0},
      {"key Z", "repaint\n", 0},
      {"key 5", "repaint\n", 0},
      {"key 0x70", "repaint\n", 0},
      {"key R", "repaint\n", 0},
      {"key U", "redo on\nrepaint\n", 0},
      {"key N", "repaint\n", 0},
      {"key F", "repaint\n", 0},
      // Commands clear the flags first; those that draw nothing leave the outline on the
      // screen until the next frame.
      {"command 32777", "repaint\n", 0},
      {"command 104", "dialog 103\n", 0},
      {"command 32776", "dialog 129\n", 0},
      {"command 32773", "message Saved\n", 0},
      {"command 1", "", 0},
      {"command 32771", "repaint\n", 0},
      {"command 32772", "redo on\nredo on\nrepaint\n", 0},  // undo, then the command
      {"command 32778", "redo off\nrepaint\n", 0},
      // Clicks are ignored while the game is over.
      {"lclick 120 120", "", 4},
      {"rdown 10 10", "", 4},
      // A tick outside a replay with an empty history does nothing at all.
      {"tick", "", 4},
  };
  for (const EventCase& c : cases) {
    const After after = RunAfterWin(c.event);
    EXPECT_EQ(after.out, c.output) << c.event;
    EXPECT_EQ(CountHighlighted(after.state), c.highlightedAfter) << c.event;
  }
}

TEST(HeadlessDispatch, RepaintRequestsOfOneEventAreServedByOnePaint) {
  // A replayed win draws twice (the move, then the redo command): two requests, one paint,
  // and nothing printed for the paint itself.
  const auto run = RunHeadlessScript(std::string(kWinningClicks) + "key U\nkey R\n");
  EXPECT_TRUE(
      run.out.ends_with("redo on\nrepaint\nrepaint\nmessage The Game Has been won\nrepaint\n"))
      << run.out;
}

TEST(HeadlessDispatch, RightDragTurnsOncePerMoveUntilReleasedOverTheWindow) {
  const auto run = RunHeadlessScript(
      "move 10 10\nrdown 100 100\nmove 110 100\nmove 110 120\nrup 110 120\nmove 0 0\n");
  EXPECT_EQ(run.out, "redo off\nrepaint\nrepaint\n");
  // Without a release the drag goes on after the pointer comes back.
  const auto held = RunHeadlessScript("rdown 100 100\nmove 300 300\nmove 5 5\nstate\n");
  EXPECT_EQ(held.out.substr(0, 24), "redo off\nrepaint\nrepaint");
}

}  // namespace

namespace {

TEST(HeadlessDispatch, ComputerKeyOnAFullBoardOnlyRedraws) {
  std::string script;
  for (int i = 0; i < 64; ++i) script += "key A\n";
  const auto full = RunHeadlessScript(script + "state\n");
  ASSERT_NE(full.out.find("moves 64\n"), std::string::npos);
  const std::size_t board = full.out.find("\nboard ") + 7;
  const std::string cells = full.out.substr(board, full.out.find('\n', board) - board);
  EXPECT_EQ(cells.size(), 64u);
  EXPECT_EQ(cells.find('0'), std::string::npos) << cells;

  const auto before = RunHeadlessScript(script);
  const auto after = RunHeadlessScript(script + "key A\n");
  EXPECT_EQ(after.out.substr(before.out.size()), "repaint\n");  // no title, no move
}

TEST(HeadlessDispatch, ComputerMoveDuringReplayIsFreshAndTheNextTickEndsIt) {
  const auto run = RunHeadlessScript(
      "lclick 107 292\nlclick 120 280\ncommand 32779\ntick\nkey A\ntick\nstate\n");
  const std::string tail = run.out.substr(run.out.find("timer start 1 2000\n"));
  EXPECT_NE(tail.find("redo off\nrepaint\ntimer stop 1\nmessage Watch mode over\nrepaint\n"),
            std::string::npos)
      << tail;
  EXPECT_NE(run.out.find("moves 2\n"), std::string::npos);
  EXPECT_NE(run.out.find("redo -\n"), std::string::npos);
}

TEST(HeadlessDispatch, AClickOnAViewZoomedPastTheFloatRangePlaysNothing) {
  // Two moves, one taken back (so there is a redo history), then 950 zoom-in steps: every
  // pole's point is NaN. A click at the centre leaves the game and the history alone.
  std::string script = "lclick 107 292\nlclick 120 280\nkey U\n";
  for (int step = 0; step < 950; ++step) script += "key Up\n";
  const std::string zoomed = script + "state\n";
  const auto before = RunHeadlessScript(zoomed);
  const auto after = RunHeadlessScript(zoomed + "lclick 200 200\nstate\n");
  ASSERT_EQ(after.exitCode, 0) << after.err;
  const std::string state = before.out.substr(before.out.rfind("state\n"));
  EXPECT_NE(state.find("moves 1\n"), std::string::npos) << state;
  EXPECT_EQ(state.find("redo -"), std::string::npos) << state;
  EXPECT_EQ(after.out, before.out + state);  // no title, no repaint, the same state block
}

TEST(HeadlessDispatch, LoadAndSaveGiveUpAtOnceOnAFifo) {
  // A FIFO without a writer at the save file's name: the commands answer within a second
  // and leave it as it is. In a child, so that a hang ends in a kill, not a stuck test run.
  const testing_support::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  ASSERT_EQ(mkfifo((dir / "QuickSave.sav").c_str(), 0644), 0);
  const auto child = testing_support::RunInChild(
      [&]() -> std::string {
        fs::current_path(dir);
        const auto start = std::chrono::steady_clock::now();
        const auto run = RunHeadlessScript("command " + std::to_string(cmd::kLoadGame) +
                                           "\ncommand " + std::to_string(cmd::kSaveGame) + "\n");
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) return "slow";
        if (run.out != "redo off\nmessage Couldn't Load\nmessage Couldn't Save\n") return run.out;
        return fs::is_fifo(dir / "QuickSave.sav") ? "" : "the FIFO was replaced";
      },
      std::chrono::seconds(5));
  EXPECT_FALSE(child.timedOut);
  EXPECT_EQ(child.report, "");
}

// The loader takes move numbers 1 to n in any order, also falling up a pole. Undo then takes
// back a ball with another above it, and the computer has to decide on a board with a ball
// above an empty cell: the one way such a board arises.
TEST(HeadlessDispatch, UndoAfterLoadingNumbersThatFallUpAPoleLeavesAFloatingBall) {
  const testing_support::InScratchDir scratch;
  {
    // Player one to move; pole (0, 0): player one at level 0 numbered 2, player two above it
    // numbered 1.
    std::string bytes = {1, 1, 2, 2, 1};
    bytes.append(62, '\0');
    std::ofstream("QuickSave.sav", std::ios::binary) << bytes;
  }
  const auto run = RunHeadlessScript("command " + std::to_string(cmd::kLoadGame) +
                                     "\nkey U\nstate\nkey A\nstate\n");

  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("board 02" + std::string(62, '0') + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("title Tested Random\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("board 02" + std::string(22, '0') + "1" + std::string(39, '0') + "\n"),
            std::string::npos)
      << run.out;
}

}  // namespace
