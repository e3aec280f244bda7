// Saves that fail: false, and the file that was there before is left byte for byte.
// The tests run as root in CI, where permission bits stop nothing, so each failure here
// comes from something root cannot get past either.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "save/quick_save.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/position.h"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>

#include <csignal>
#define QUB_HAVE_FILE_SIZE_LIMIT 1
#endif

namespace {

namespace fs = std::filesystem;
using save_test::Bytes;
using save_test::ReadBytes;
using save_test::ScratchDir;

Game SomeGame() {
  Game game;
  testing_support::PlacePoles(game, "05af");
  return game;
}

const Bytes kOldSave = save_test::FileBytes(1, {{0, 1, 1}, {1, 2, 2}});

TEST(QuickSaveFailure, APathThatIsADirectory) {
  ScratchDir dir;
  fs::create_directory(dir / QuickSaveFileName);
  EXPECT_FALSE(SaveQuickGame(SomeGame(), dir / QuickSaveFileName));
  EXPECT_TRUE(fs::is_directory(dir / QuickSaveFileName));
  EXPECT_TRUE(fs::is_empty(dir / QuickSaveFileName));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName});  // no temporary left
}

TEST(QuickSaveFailure, AParentThatIsARegularFile) {
  ScratchDir dir;
  save_test::WriteBytes(dir / "plain", kOldSave);
  EXPECT_FALSE(SaveQuickGame(SomeGame(), dir / "plain" / QuickSaveFileName));
  EXPECT_EQ(ReadBytes(dir / "plain"), kOldSave);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plain"});
}

TEST(QuickSaveFailure, ATemporaryNameTooLongToCreate) {
  // The longest name the directory takes: the save itself fits, its temporary beside it
  // does not, so the save fails before it has written anything.
  ScratchDir dir;
  std::string longest;
  for (std::string name(200, 'q'); name.size() < 4096; name += 'q') {
    if (!std::ofstream(dir / name)) break;
    fs::remove(dir / name);
    longest = name;
  }
  if (longest.size() >= 4095) GTEST_SKIP() << "no limit on the length of a file name here";
  save_test::WriteBytes(dir / longest, kOldSave);

  EXPECT_FALSE(SaveQuickGame(SomeGame(), dir / longest));
  EXPECT_EQ(ReadBytes(dir / longest), kOldSave);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{longest});
}

#ifdef QUB_HAVE_FILE_SIZE_LIMIT
// Holds writes to files below a few bytes for its lifetime; a write past the limit fails
// (instead of killing the process with SIGXFSZ).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool active() const { return active_; }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool active_ = false;
};

TEST(QuickSaveFailure, AWriteThatFailsAfterTheFileWasOpened) {
  ScratchDir dir;
  save_test::WriteBytes(dir / QuickSaveFileName, kOldSave);
  bool saved = true;
  {
    FileSizeLimit limit(20);  // the new file needs 69 bytes
    if (!limit.active()) GTEST_SKIP() << "cannot limit the file size";
    saved = SaveQuickGame(SomeGame(), dir / QuickSaveFileName);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(dir / QuickSaveFileName), kOldSave);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName});
}
#endif

TEST(QuickSaveFailure, TheNextSaveAfterAFailureSucceeds) {
  // A failed save leaves nothing behind that would stand in the way of the next one.
  ScratchDir dir;
  fs::create_directory(dir / QuickSaveFileName);
  EXPECT_FALSE(SaveQuickGame(SomeGame(), dir / QuickSaveFileName));
  fs::remove(dir / QuickSaveFileName);
  EXPECT_TRUE(SaveQuickGame(SomeGame(), dir / QuickSaveFileName));
  EXPECT_EQ(ReadBytes(dir / QuickSaveFileName).size(), 69u);
}

}  // namespace
