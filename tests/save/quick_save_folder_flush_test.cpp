// After its rename a save flushes the folder, so that the new name survives a crash. A folder
// its user may write but not read cannot be opened to flush it; the save must flush it all
// the same. What reaches the disk cannot be seen from a test, so this one links its own fsync
// and syncfs in front of the system's (-Wl,--wrap) and counts the flushes of folders and of
// whole file systems.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "save/quick_save.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/position.h"

namespace {

int folderFlushes = 0;
int fileSystemFlushes = 0;

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __real_syncfs(int fd);

extern "C" int __wrap_fsync(int fd) {
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) ++folderFlushes;
  return __real_fsync(fd);
}

extern "C" int __wrap_syncfs(int fd) {
  ++fileSystemFlushes;
  return __real_syncfs(fd);
}

namespace {

TEST(QuickSaveFolderFlush, EverySaveFlushesTheNewNameAlsoWhereTheFolderCannotBeRead) {
  Game game;
  testing_support::PlacePoles(game, "05af");
  for (const mode_t folderMode : {0755, 0333}) {
    save_test::ScratchDir dir;
    const auto path = dir / QuickSaveFileName;
    testing_support::GiveToUnprivilegedUser(dir.path().string());
    chmod(dir.path().c_str(), folderMode);
    const auto child = testing_support::RunInChild([&]() -> std::string {
      if (!testing_support::BecomeUnprivileged()) return "cannot become the unprivileged user";
      std::string report;
      for (const char* save : {"new file", "replace"}) {
        folderFlushes = fileSystemFlushes = 0;
        if (!SaveQuickGame(game, path)) report += std::string(save) + " failed; ";
        if (folderFlushes + fileSystemFlushes != 1) {
          report += std::string(save) + ": " + std::to_string(folderFlushes) + " folder flushes, " +
                    std::to_string(fileSystemFlushes) + " file system flushes; ";
        }
      }
      return report;
    });
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(child.report, "") << "folder mode " << std::oct << folderMode;
  }
}

}  // namespace
