// The bytes that a save writes.
#include <gtest/gtest.h>

#include "save/quick_save.h"
#include "tests/save/game_difference.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/position.h"

namespace {

using save_test::Bytes;
using save_test::ReadBytes;
using save_test::ScratchDir;

// side, then the records given, then an empty cell (one 0 byte) for each cell not given.
Bytes WithEmptyCells(Bytes head, int cellsGiven) {
  head.insert(head.end(), static_cast<std::size_t>(64 - cellsGiven), 0);
  return head;
}

struct ByteExample {
  const char* poles;
  Bytes expected;
};

TEST(QuickSaveBytes, SmallGamesWriteTheirExactBytes) {
  const ByteExample examples[] = {
      {"", WithEmptyCells({1}, 0)},                  // 65 bytes
      {"0", WithEmptyCells({2, 1, 1}, 1)},           // 66 bytes
      {"00", WithEmptyCells({1, 1, 1, 2, 2}, 2)},    // 67 bytes
      {"4", save_test::FileBytes(2, {{4, 1, 1}})},   // pole (0, 1) is flat index 4
      {"f", save_test::FileBytes(2, {{60, 1, 1}})},  // pole (3, 3) is flat index 60
      {"0f0", save_test::FileBytes(2, {{0, 1, 1}, {1, 1, 3}, {60, 2, 2}})},
  };
  ScratchDir dir;
  for (const ByteExample& example : examples) {
    Game game;
    ASSERT_TRUE(testing_support::PlacePoles(game, example.poles));
    ASSERT_TRUE(SaveQuickGame(game, dir / QuickSaveFileName)) << example.poles;
    EXPECT_EQ(ReadBytes(dir / QuickSaveFileName), example.expected) << example.poles;
  }
}

TEST(QuickSaveBytes, FullBoardWrites129BytesInFlatOrder) {
  // Sixteen poles in turn, four rounds: move k lands on pole (k - 1) mod 16 at level
  // (k - 1) div 16, so cell (x, y, z) holds move 16 z + x + 4 y + 1, odd moves player one's.
  Game game;
  ASSERT_TRUE(testing_support::PlacePoles(
      game, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"));
  Bytes expected{1};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      for (int z = 0; z < 4; ++z) {
        const int move = 16 * z + x + 4 * y + 1;
        expected.push_back(move % 2 == 1 ? 1 : 2);
        expected.push_back(static_cast<std::uint8_t>(move));
      }
    }
  }
  ScratchDir dir;
  ASSERT_TRUE(SaveQuickGame(game, dir / QuickSaveFileName));
  const Bytes written = ReadBytes(dir / QuickSaveFileName);
  EXPECT_EQ(written.size(), 129u);
  EXPECT_EQ(written, expected);
}

TEST(QuickSaveBytes, SavingOverALongerFileLeavesOnlyTheNewBytes) {
  ScratchDir dir;
  save_test::WriteBytes(dir / QuickSaveFileName, Bytes(500, 0xAB));
  Game game;
  ASSERT_TRUE(testing_support::PlacePoles(game, "0"));
  ASSERT_TRUE(SaveQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(ReadBytes(dir / QuickSaveFileName), WithEmptyCells({2, 1, 1}, 1));
  // The temporary that carried the new bytes is gone.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{QuickSaveFileName});
}

TEST(QuickSaveBytes, ValuesKeepTheirLowEightBits) {
  // Only repeated debug fills give move numbers above 255; the file keeps the low byte.
  Game game;
  testing_support::PlaceBalls(game, {{0, 0, 0, 2}});
  game.balls.front().moveNumber = 300;
  ScratchDir dir;
  ASSERT_TRUE(SaveQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(ReadBytes(dir / QuickSaveFileName), WithEmptyCells({1, 2, 300 - 256}, 1));
}

TEST(QuickSaveBytes, SavingLeavesTheGameAsItWas) {
  const Game before = save_test::BusyGame();
  const Game game = before;
  ScratchDir dir;
  ASSERT_TRUE(SaveQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(GameDifference(game, before), "");
}

}  // namespace
