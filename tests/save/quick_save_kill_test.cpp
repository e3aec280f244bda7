// A save killed at any moment: the file is always a whole old or new one, and the next save
// that succeeds leaves nothing beside it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/save_test_support.h"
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

TEST(QuickSaveKill, EveryKillLeavesAWholeFileAndTheNextSaveLeavesNothingBeside) {
  save_test::ScratchDir dir;
  const auto path = dir / QuickSaveFileName;
  // Each ball adds a number byte to the encoding, so the two games differ in length as well as
  // content, and a cut or mixed file matches neither.
  const Game small = Played("0");
  const Game large = Played("0123456789abcdef0123456789abcdef");
  const Bytes smallBytes = Encoded(small);
  const Bytes largeBytes = Encoded(large);
  // A kill may come before the child finishes its first save; without this file the read would
  // then give no bytes and match neither encoding.
  ASSERT_TRUE(SaveQuickGame(small, path));

  std::mt19937 random(858);
  int temporariesLeft = 0;
  constexpr int kKills = 200;
  for (int round = 0; round < kKills; ++round) {
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // Only the kill ends this loop, so the child never goes on to the parent's checks or
      // destructors. It starts with the large game because the file holds the small one at that
      // point.
      for (unsigned i = 0;; ++i) SaveQuickGame(i % 2 == 0 ? large : small, path);
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(saver, SIGKILL);
    int status = 0;
    // Once the child is reaped, no write of its can still change what is read below.
    waitpid(saver, &status, 0);

    const Bytes found = save_test::ReadBytes(path);
    ASSERT_TRUE(found == smallBytes || found == largeBytes)
        << "kill " << round << ": " << found.size() << " bytes";
    // Sorted, a temporary's leading dot comes before the save's name.
    const auto names = dir.Names();
    const bool temporaryLeft = names.size() == 2 && IsTemporaryNameFor(QuickSaveFileName, names[0]);
    ASSERT_TRUE(names.size() == 1 || temporaryLeft) << "kill " << round;
    temporariesLeft += temporaryLeft ? 1 : 0;

    ASSERT_TRUE(SaveQuickGame(small, path)) << "kill " << round;
    ASSERT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName}) << "kill " << round;
  }
  // Recorded, not asserted, since where a kill lands depends on scheduling even with a fixed seed.
  RecordProperty("KillsThatLeftTheTemporary", temporariesLeft);
}

}  // namespace
