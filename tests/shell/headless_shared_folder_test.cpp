// Real qub-headless processes of different users at one quick-save file: the file's owner,
// whose saves replace it, and a member of its group, who may write it but cannot give a new
// file the owner's ownership, and so writes it in place. Their saves and loads share one
// lock: no save of either fails for the other, "Saved" means the bytes became the file, and
// a load never reads the file while a writer holds it. Another user's ids need root; without
// it the tests are skipped.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "save/quick_save.h"
#include "shell/messages.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using testing_support::Program;
using testing_support::ProgramStart;
using testing_support::UserIds;

constexpr UserIds kOwner{12345, 12346};   // the file's owner; 12346 is the shared group
constexpr UserIds kMember{12347, 12347};  // in the shared group besides his own
constexpr gid_t kSharedGroup = 12346;

const std::string kSave = "command " + std::to_string(cmd::kSaveGame) + "\n";
const std::string kLoad = "command " + std::to_string(cmd::kLoadGame) + "\n";

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TextOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using testing_support::Count;
using testing_support::WriteText;

// The shared folder, its file of the owner's, and a folder of scripts and outputs.
class SharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::RunningAsRoot()) GTEST_SKIP() << "other users' ids need root";
    fs::create_directories(scripts);
    fs::create_directories(folder);
    // Each game is the one that game's script gives, saved alone in a folder of its own.
    for (int moves = 1; moves <= 3; ++moves) games.push_back(GameSavedAlone(moves));
    PutOwnersFile(games[0]);
    ASSERT_EQ(lchown(folder.c_str(), kOwner.uid, kSharedGroup), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0775), 0);
  }

  // The script of a game of so many computer moves, then the lines given.
  static std::string Game(int moves) { return Repeated("key A\n", moves); }

  Bytes GameSavedAlone(int moves) {
    const fs::path alone = dir / ("alone" + std::to_string(moves));
    fs::create_directories(alone);
    WriteText(alone / "script", Game(moves) + kSave);
    Program run(Start(alone, alone / "script", std::nullopt));
    EXPECT_EQ(run.Wait(Clock::now() + std::chrono::seconds(20)), 0);
    return ReadAll(alone / QuickSaveFileName);
  }

  // The owner's file with the given bytes, put in place as a replace by him would.
  void PutOwnersFile(const Bytes& bytes) const {
    const fs::path fresh = folder / "fresh";
    WriteText(fresh, std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(lchown(fresh.c_str(), kOwner.uid, kSharedGroup), 0);
    ASSERT_EQ(chmod(fresh.c_str(), 0664), 0);
    ASSERT_EQ(rename(fresh.c_str(), save.c_str()), 0);
  }

  ProgramStart Start(const fs::path& where, const fs::path& script,
                     std::optional<UserIds> user) const {
    ProgramStart start;
    start.argv = {QUB_HEADLESS_PATH};
    start.folder = where;
    start.input = script;
    start.output = script.string() + ".out";
    start.user = user;
    if (user && user->uid == kMember.uid) start.groups = {kSharedGroup};
    if (user && user->uid == kOwner.uid) start.groups = {kSharedGroup};
    return start;
  }

  // qub-headless in the shared folder as user, its script made of the text given.
  std::unique_ptr<Program> Run(const std::string& name, const std::string& script,
                               const UserIds& user) const {
    WriteText(scripts / name, script);
    return std::make_unique<Program>(Start(folder, scripts / name, user));
  }
  std::string Output(const std::string& name) const { return TextOf(scripts / (name + ".out")); }
  // The message lines of its output, the boxes the user saw.
  std::string Messages(const std::string& name) const {
    std::istringstream lines(Output(name));
    std::string messages;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("message ")) messages += line + "\n";
    }
    return messages;
  }

  bool IsAGame(const Bytes& bytes) const {
    return std::find(games.begin(), games.end(), bytes) != games.end();
  }

  // The file's owner, group and mode as the set-up made them, and nothing beside it.
  void ExpectTheFileKept() const {
    struct stat status {};
    ASSERT_EQ(lstat(save.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kOwner.uid);
    EXPECT_EQ(status.st_gid, kSharedGroup);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(testing_support::SortedNames(folder), std::vector<std::string>{QuickSaveFileName});
  }

  const testing_support::ScratchDir dir;
  const fs::path scripts = dir / "scripts";
  const fs::path folder = dir / "shared";
  const fs::path save = folder / QuickSaveFileName;
  std::vector<Bytes> games;
};

// The lock an in-place writer holds while it writes, held by the test.
class HeldLock {
 public:
  HeldLock(const fs::path& path, int operation) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    locked_ = fd_ >= 0 && flock(fd_, operation | LOCK_NB) == 0;
  }
  ~HeldLock() { Release(); }
  bool locked() const { return locked_; }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
  bool locked_ = false;
};

TEST_F(SharedFolder, OwnerReplacingAndMemberWritingInPlaceNeverFailEachOther) {
  constexpr int kSaves = 1500;
  auto owner = Run("owner", Game(2) + Repeated(kSave, kSaves), kOwner);
  auto member = Run("member", Game(3) + Repeated(kSave, kSaves), kMember);
  auto loader = Run("loader", Repeated(kLoad, kSaves), kMember);
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  EXPECT_EQ(owner->Wait(deadline), 0);
  EXPECT_EQ(member->Wait(deadline), 0);
  EXPECT_EQ(loader->Wait(deadline), 0);

  const int ownerFailed = Count(Output("owner"), "message Couldn't Save\n");
  const int memberFailed = Count(Output("member"), "message Couldn't Save\n");
  const int loadsFailed = Count(Output("loader"), "message Couldn't Load\n");
  EXPECT_EQ(Count(Output("owner"), "message Saved\n"), kSaves);
  EXPECT_EQ(Count(Output("member"), "message Saved\n"), kSaves) << memberFailed << " failed";
  EXPECT_EQ(Count(Output("loader"), "message Loaded\n"), kSaves) << loadsFailed << " failed";
  EXPECT_TRUE(IsAGame(ReadAll(save)));
  ExpectTheFileKept();
  RecordProperty("OwnerSavesFailed", ownerFailed);
  RecordProperty("MemberSavesFailed", memberFailed);
  RecordProperty("LoadsFailed", loadsFailed);
}

// A replace waits while an in-place writer holds the file: renamed over it in the midst of
// that write, the writer's bytes would go to a file no longer named so, after "Saved".
TEST_F(SharedFolder, AReplaceWaitsForTheLockOfAWriteInPlace) {
  HeldLock writing(save, LOCK_EX);
  ASSERT_TRUE(writing.locked());
  auto owner = Run("owner", Game(2) + kSave, kOwner);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_EQ(ReadAll(save), games[0]) << "replaced while an in-place write held the file";
  writing.Release();
  EXPECT_EQ(owner->Wait(Clock::now() + std::chrono::seconds(20)), 0);
  EXPECT_EQ(Messages("owner"), "message Saved\n");
  EXPECT_EQ(ReadAll(save), games[1]);
  ExpectTheFileKept();
}

// An in-place writer whose file was replaced while it waited for the lock writes the file
// there now, and says "Saved" only then.
TEST_F(SharedFolder, AWriteInPlaceThatFindsTheFileReplacedWritesTheNewOne) {
  HeldLock writing(save, LOCK_EX);
  ASSERT_TRUE(writing.locked());
  auto member = Run("member", Game(3) + kSave, kMember);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  PutOwnersFile(games[1]);  // the owner's replace, as it lands meanwhile
  writing.Release();
  EXPECT_EQ(member->Wait(Clock::now() + std::chrono::seconds(20)), 0);
  EXPECT_EQ(Messages("member"), "message Saved\n");
  EXPECT_EQ(ReadAll(save), games[2]);
  ExpectTheFileKept();
}

// A writer stopped while it holds the file (Ctrl+Z, a debugger) makes the others give up
// within their bounded wait: a load says "Couldn't Load" and never reads the file it holds,
// a save says "Couldn't Save" and leaves it.
TEST_F(SharedFolder, AStoppedWriterMakesLoadsAndSavesGiveUpInTime) {
  HeldLock writing(save, LOCK_EX);
  ASSERT_TRUE(writing.locked());
  for (const auto& [name, script, answer] :
       {std::tuple{"member", Game(3) + kSave, "message Couldn't Save\n"},
        std::tuple{"owner", Game(2) + kSave, "message Couldn't Save\n"},
        std::tuple{"loader", kLoad, "message Couldn't Load\n"}}) {
    const auto start = Clock::now();
    auto run = Run(name, script, std::string(name) == "owner" ? kOwner : kMember);
    EXPECT_EQ(run->Wait(start + std::chrono::seconds(10)), 0) << name;
    const auto took = Clock::now() - start;
    EXPECT_EQ(Messages(name), answer) << name;
    EXPECT_LT(took, std::chrono::seconds(6)) << name;
  }
  EXPECT_EQ(ReadAll(save), games[0]);
  ExpectTheFileKept();
}

// Two members writing in place and a loader, with every core busy several times over: the
// writes wait for each other, the loader for the writes, and nobody gives up.
TEST_F(SharedFolder, WritersInPlaceAndALoaderHoldUnderHeavyLoad) {
  constexpr int kRounds = 300;
  const testing_support::CpuHog hog;
  auto first = Run("first", Game(1) + Repeated(kSave, kRounds), kMember);
  auto second = Run("second", Game(3) + Repeated(kSave, kRounds), kMember);
  auto loader = Run("loader", Repeated(kLoad, kRounds), kMember);
  const auto deadline = Clock::now() + std::chrono::seconds(240);
  EXPECT_EQ(first->Wait(deadline), 0);
  EXPECT_EQ(second->Wait(deadline), 0);
  EXPECT_EQ(loader->Wait(deadline), 0);
  const int savesFailed = Count(Output("first") + Output("second"), "message Couldn't Save\n");
  const int loadsFailed = Count(Output("loader"), "message Couldn't Load\n");
  EXPECT_EQ(savesFailed, 0);
  EXPECT_EQ(loadsFailed, 0);
  EXPECT_EQ(Count(Output("loader"), "message Loaded\n"), kRounds);
  EXPECT_TRUE(IsAGame(ReadAll(save)));
  ExpectTheFileKept();
  RecordProperty("SavesFailed", savesFailed);
  RecordProperty("LoadsFailed", loadsFailed);
}

}  // namespace
