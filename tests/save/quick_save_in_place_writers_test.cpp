// Several savers of a file that is written in place (a writable file in a folder the user
// may not write), with a loader at the same time: the writes wait for each other and the
// loader waits for a write, so no save fails and every load finds one whole save.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/save_test_support.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using save_test::Bytes;

constexpr int kRounds = 300;

Game Played(std::string_view poles) {
  Game game;
  save_test::PlayPoles(game, poles);
  return game;
}

TEST(QuickSaveInPlaceWriters, WritesWaitForEachOtherAndLoadsFindWholeSaves) {
  const save_test::ScratchDir dir;
  const fs::path path = dir / QuickSaveFileName;
  // Two games of different lengths, so that a torn write shows in the bytes' length too.
  const std::vector<Game> games = {Played("0"), Played("0123456789ab")};
  std::vector<Bytes> encoded;
  for (const Game& game : games) {
    const auto bytes = EncodeQuickSave(game);
    encoded.emplace_back(bytes.begin(), bytes.end());
  }
  save_test::WriteBytes(path, encoded[0]);
  chmod(path.c_str(), 0644);
  testing_support::GiveToUnprivilegedUser(path.string());
  testing_support::GiveToUnprivilegedUser(dir.path().string());
  chmod(dir.path().c_str(), 0555);

  auto asTheUser = [](const std::function<std::string()>& body) {
    return [body] {
      return testing_support::BecomeUnprivileged() ? body() : "cannot become another user";
    };
  };
  std::vector<std::string> reports(games.size() + 1);
  std::vector<std::thread> parties;
  for (std::size_t writer = 0; writer < games.size(); ++writer) {
    parties.emplace_back([&, writer] {
      reports[writer] = testing_support::RunInChild(asTheUser([&] {
                          int failed = 0;
                          for (int i = 0; i < kRounds; ++i) {
                            if (!SaveQuickGame(games[writer], path)) ++failed;
                          }
                          return failed == 0 ? "" : std::to_string(failed) + " saves failed";
                        })).report;
    });
  }
  parties.emplace_back([&] {
    reports.back() = testing_support::RunInChild(asTheUser([&] {
                       int failed = 0;
                       for (int i = 0; i < kRounds; ++i) {
                         Game game;
                         if (!LoadQuickGame(game, path)) ++failed;
                       }
                       return failed == 0 ? "" : std::to_string(failed) + " loads failed";
                     })).report;
  });
  for (auto& party : parties) party.join();
  chmod(dir.path().c_str(), 0755);

  for (const auto& report : reports) EXPECT_EQ(report, "");
  const Bytes left = save_test::ReadBytes(path);
  EXPECT_TRUE(left == encoded[0] || left == encoded[1]) << left.size() << " bytes";
  EXPECT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName});
}

}  // namespace
