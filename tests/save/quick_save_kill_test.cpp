// A save killed at any moment: the file is always a whole old or new one, and the next save
// that succeeds leaves nothing beside it, also in a folder that its user may write but not
// list.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/position.h"

namespace {

using save_test::Bytes;

Game Played(const char* poles) {
  Game game;
  testing_support::PlacePoles(game, poles);
  return game;
}

Bytes Encoded(const Game& game) {
  const auto bytes = EncodeQuickSave(game);
  return Bytes(bytes.begin(), bytes.end());
}

// Kills savers of the file at random moments; after each, the next save as the same user.
// unlistable: the folder is the saving user's with write and search bits only.
void KillSaversAtRandomMoments(bool unlistable) {
  save_test::ScratchDir dir;
  const auto path = dir / QuickSaveFileName;
  const Game small = Played("0");
  const Game large = Played("0123456789abcdef0123456789abcdef");
  const Bytes smallBytes = Encoded(small);
  const Bytes largeBytes = Encoded(large);
  ASSERT_TRUE(SaveQuickGame(small, path));
  if (unlistable) {
    testing_support::GiveToUnprivilegedUser(dir.path().string());
    testing_support::GiveToUnprivilegedUser(path.string());
  }
  // The folder as the savers find it; listed by the test with its read bit back.
  auto closeFolder = [&] {
    if (unlistable) chmod(dir.path().c_str(), 0333);
  };
  auto openFolder = [&] { chmod(dir.path().c_str(), 0755); };
  auto becomeSaver = [&] { return !unlistable || testing_support::BecomeUnprivileged(); };

  std::mt19937 random(858);
  int temporariesLeft = 0;
  constexpr int kKills = 200;
  for (int round = 0; round < kKills; ++round) {
    closeFolder();
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      if (!becomeSaver()) _exit(1);
      for (unsigned i = 0;; ++i) SaveQuickGame(i % 2 == 0 ? large : small, path);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(saver, SIGKILL);
    int status = 0;
    waitpid(saver, &status, 0);

    openFolder();
    const Bytes found = save_test::ReadBytes(path);
    ASSERT_TRUE(found == smallBytes || found == largeBytes)
        << "kill " << round << ": " << found.size() << " bytes";
    // Sorted, a temporary's leading dot comes before the save's name.
    const auto names = dir.Names();
    const bool temporaryLeft = names.size() == 2 && IsTemporaryNameFor(QuickSaveFileName, names[0]);
    ASSERT_TRUE(names.size() == 1 || temporaryLeft) << "kill " << round;
    temporariesLeft += temporaryLeft ? 1 : 0;

    closeFolder();
    const auto next = testing_support::RunInChild([&]() -> std::string {
      if (!becomeSaver()) return "cannot become the saving user";
      return SaveQuickGame(small, path) ? "" : "the next save failed";
    });
    ASSERT_EQ(next.report, "") << "kill " << round;
    openFolder();
    ASSERT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName}) << "kill " << round;
  }
  testing::Test::RecordProperty("KillsThatLeftTheTemporary", temporariesLeft);
}

TEST(QuickSaveKill, EveryKillLeavesAWholeFileAndTheNextSaveLeavesNothingBeside) {
  KillSaversAtRandomMoments(false);
}

TEST(QuickSaveKill, InAFolderThatCannotBeListedTheNextSaveStillFindsWhatAKillLeft) {
  KillSaversAtRandomMoments(true);
}

}  // namespace
