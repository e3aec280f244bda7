// A save cleaning up opens and locks what looks like a left temporary; it may do so to
// another save's new temporary in the moment between that save's create and its lock, and
// then be stopped (Ctrl+Z, a debugger). The new save must not wait for it: it takes another
// name. The moment cannot be hit from outside at will, so this test links its own flock in
// front of the system's (-Wl,--wrap=flock) and makes the first locks of new temporaries find
// them held by such a stopped cleaner, which goes on after a few seconds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/position.h"

namespace {

namespace fs = std::filesystem;

// How many new temporaries the stopped cleaner holds, and how long it stays stopped.
std::atomic<int> heldTemporaries{0};
constexpr auto kStopped = std::chrono::seconds(4);

// A new temporary is open for writing; a cleaner opens what it looks at for reading.
bool IsNewTemporary(int fd) {
  if ((fcntl(fd, F_GETFL) & O_ACCMODE) != O_WRONLY) return false;
  char link[4096];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = readlink(proc.c_str(), link, sizeof link - 1);
  if (size <= 0) return false;
  return IsTemporaryNameFor(
      QuickSaveFileName,
      fs::path(std::string(link, static_cast<std::size_t>(size))).filename().string());
}

}  // namespace

extern "C" int __real_flock(int fd, int operation);

extern "C" int __wrap_flock(int fd, int operation) {
  if ((operation & LOCK_EX) != 0 && heldTemporaries > 0 && IsNewTemporary(fd)) {
    --heldTemporaries;
    if ((operation & LOCK_NB) != 0) {
      errno = EWOULDBLOCK;
      return -1;
    }
    std::this_thread::sleep_for(kStopped);  // the cleaner goes on and lets go
  }
  return __real_flock(fd, operation);
}

namespace {

TEST(QuickSaveStoppedCleaner, ASaveTakesAnotherNameAndTheNextRemovesWhatTheCleanerHeld) {
  save_test::ScratchDir dir;
  const auto path = dir / QuickSaveFileName;
  Game game;
  testing_support::PlacePoles(game, "05af");
  for (const bool existing : {false, true}) {  // a new file, then a replace
    heldTemporaries = 3;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(SaveQuickGame(game, path)) << (existing ? "replace" : "new file");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(1)) << "waited for the stopped cleaner";
    EXPECT_EQ(heldTemporaries, 0);
    const auto bytes = EncodeQuickSave(game);
    EXPECT_EQ(save_test::ReadBytes(path), save_test::Bytes(bytes.begin(), bytes.end()));
  }
  // The names the cleaner held stay for it to remove; without it, the next save does.
  ASSERT_TRUE(SaveQuickGame(game, path));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName});
}

}  // namespace
