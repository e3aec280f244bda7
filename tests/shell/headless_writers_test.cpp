// Several qub-headless processes saving their own games in one folder at once, while another
// loads and the test reads the file's bytes: every read is one whole save, no save or load
// fails for the others, and SIGKILL at any moment leaves a whole file and at most the
// program's own temporaries, which the next save removes.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "shell/messages.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kSave = "command " + std::to_string(cmd::kSaveGame) + "\n";
const std::string kLoad = "command " + std::to_string(cmd::kLoadGame) + "\n";

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Writer i plays i + 1 computer moves, so that every writer's game has bytes of its own.
std::string GameOfWriter(int writer) {
  return Repeated("key A\n", writer + 1);
}

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testing_support::Count;
using testing_support::WriteText;

// One qub-headless process in folder, its script from a file, its output to another.
class Headless {
 public:
  Headless(const fs::path& folder, const fs::path& script, const fs::path& output)
      : output_(output), program_(Start(folder, script, output)) {}

  void Kill() const { program_.Signal(SIGKILL); }

  // The exit status, or -1 after a kill; killed when it runs past the deadline.
  int Wait(std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() +
                                                            std::chrono::seconds(20)) {
    return program_.Wait(deadline);
  }

  std::string Output() const {
    std::ifstream in(output_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static testing_support::ProgramStart Start(const fs::path& folder, const fs::path& script,
                                             const fs::path& output) {
    testing_support::ProgramStart start;
    start.argv = {QUB_HEADLESS_PATH};
    start.folder = folder;
    start.input = script;
    start.output = output;
    return start;
  }

  fs::path output_;
  testing_support::Program program_;
};

// The bytes of each writer's game, from a save of it alone in a folder of its own.
std::vector<Bytes> GamesOfWriters(int writers) {
  std::vector<Bytes> games;
  for (int writer = 0; writer < writers; ++writer) {
    const testing_support::ScratchDir alone;
    WriteText(alone / "script", GameOfWriter(writer) + kSave);
    Headless run(alone.path(), alone / "script", alone / "out");
    EXPECT_EQ(run.Wait(), 0);
    games.push_back(ReadAll(alone / QuickSaveFileName));
  }
  return games;
}

// Polls the file's bytes until stopped; counts the reads and keeps the first one that is not
// one of the games.
class Reader {
 public:
  Reader(fs::path path, const std::vector<Bytes>& games)
      : path_(std::move(path)), games_(games.begin(), games.end()) {
    thread_ = std::thread([this] {
      while (!stop_) {
        const Bytes bytes = ReadAll(path_);
        ++reads_;
        if (!games_.contains(bytes) && bad_.empty()) bad_ = bytes.empty() ? "empty" : "mixed";
      }
    });
  }
  ~Reader() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int reads() const { return reads_; }
  const std::string& bad() const { return bad_; }

 private:
  fs::path path_;
  std::set<Bytes> games_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> reads_ = 0;
  std::string bad_;
  std::thread thread_;
};

// The folder of the game, with the first writer's game saved there, and a folder of scripts.
class SeveralWriters : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    fs::create_directories(scripts);
    fs::create_directories(folder);
    SaveFirstGame();
  }
  void SaveFirstGame() const {
    WriteText(folder / QuickSaveFileName, std::string(games[0].begin(), games[0].end()));
  }
  bool IsAGame(const Bytes& bytes) const {
    return std::find(games.begin(), games.end(), bytes) != games.end();
  }

  const int writers = GetParam();
  const std::vector<Bytes> games = GamesOfWriters(writers);
  const testing_support::ScratchDir dir;
  const fs::path scripts = dir / "scripts";
  const fs::path folder = dir / "game";
};

TEST_P(SeveralWriters, EverySaveAndLoadHoldsAndEveryReadIsAWholeSave) {
  constexpr int kSaves = 600;
  constexpr int kLoads = 600;

  Reader reader(folder / QuickSaveFileName, games);
  WriteText(scripts / "loader", Repeated(kLoad, kLoads));
  std::vector<std::unique_ptr<Headless>> runs;
  runs.push_back(std::make_unique<Headless>(folder, scripts / "loader", scripts / "loader.out"));
  for (int writer = 0; writer < writers; ++writer) {
    const fs::path script = scripts / ("writer" + std::to_string(writer));
    WriteText(script, GameOfWriter(writer) + Repeated(kSave, kSaves));
    runs.push_back(std::make_unique<Headless>(folder, script, script.string() + ".out"));
  }
  for (auto& run : runs) EXPECT_EQ(run->Wait(), 0);
  reader.Stop();

  const std::string loads = runs[0]->Output();
  EXPECT_EQ(Count(loads, "message Loaded\n"), kLoads);
  EXPECT_EQ(Count(loads, "message Couldn't Load\n"), 0);
  int failedSaves = 0;
  for (int writer = 1; writer <= writers; ++writer) {
    const std::string out = runs[static_cast<std::size_t>(writer)]->Output();
    EXPECT_EQ(Count(out, "message Saved\n"), kSaves) << "writer " << writer - 1;
    failedSaves += Count(out, "message Couldn't Save\n");
  }
  EXPECT_EQ(failedSaves, 0);
  EXPECT_EQ(reader.bad(), "") << "a read of the file was not a whole save";
  EXPECT_TRUE(IsAGame(ReadAll(folder / QuickSaveFileName)));
  EXPECT_EQ(testing_support::SortedNames(folder), std::vector<std::string>{QuickSaveFileName});
  RecordProperty("Reads", reader.reads());
  RecordProperty("FailedSaves", failedSaves);
}

TEST_P(SeveralWriters, KillsAtRandomMomentsLeaveAWholeFileAndOnlyTheirOwnTemporaries) {
  constexpr int kTrials = 80;
  for (int writer = 0; writer < writers; ++writer) {
    WriteText(scripts / ("writer" + std::to_string(writer)),
              GameOfWriter(writer) + Repeated(kSave, 5000));
  }
  WriteText(scripts / "single", kSave);

  std::mt19937 random(2112);
  int temporariesLeft = 0;
  int reads = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    Reader reader(folder / QuickSaveFileName, games);
    std::vector<std::unique_ptr<Headless>> runs;
    for (int writer = 0; writer < writers; ++writer) {
      const fs::path script = scripts / ("writer" + std::to_string(writer));
      runs.push_back(std::make_unique<Headless>(folder, script, script.string() + ".out"));
    }
    // Each writer dies at a moment of its own within its first 60 ms.
    std::vector<int> moments;
    for (int writer = 0; writer < writers; ++writer) {
      moments.push_back(std::uniform_int_distribution<int>(0, 60000)(random));
    }
    const auto start = std::chrono::steady_clock::now();
    for (int writer = 0; writer < writers; ++writer) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(moments[writer]));
      runs[static_cast<std::size_t>(writer)]->Kill();
    }
    for (auto& run : runs) run->Wait();
    reader.Stop();
    reads += reader.reads();
    ASSERT_EQ(reader.bad(), "") << "trial " << trial;

    const auto names = testing_support::SortedNames(folder);
    for (const auto& name : names) {
      if (name == QuickSaveFileName) continue;
      ASSERT_TRUE(IsTemporaryNameFor(QuickSaveFileName, name)) << "trial " << trial << ": " << name;
      ++temporariesLeft;
    }
    ASSERT_TRUE(IsAGame(ReadAll(folder / QuickSaveFileName))) << "trial " << trial;

    Headless next(folder, scripts / "single", scripts / "single.out");
    ASSERT_EQ(next.Wait(), 0);
    ASSERT_EQ(next.Output(), "redo off\nmessage Saved\n") << "trial " << trial;
    ASSERT_EQ(testing_support::SortedNames(folder), std::vector<std::string>{QuickSaveFileName})
        << "trial " << trial;
    SaveFirstGame();  // the lone save wrote the game of no writer
  }
  RecordProperty("Trials", kTrials);
  RecordProperty("Reads", reads);
  RecordProperty("TemporariesLeftByKills", temporariesLeft);
}

INSTANTIATE_TEST_SUITE_P(Writers, SeveralWriters, testing::Values(2, 4),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "_writers";
                         });

}  // namespace
