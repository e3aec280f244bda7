// Files that are not what a save writes: each is refused and the game stays as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "save/quick_save.h"
#include "tests/save/game_difference.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"

namespace {

using save_test::Bytes;
using save_test::FileBytes;

// Takes the bytes by value, so the shared kValid stays whole for the other rows. The length must
// not exceed the size, or resize would pad with zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t length) {
  bytes.resize(length);
  return bytes;
}

Bytes Append(Bytes bytes, std::uint8_t extra) {
  bytes.push_back(extra);
  return bytes;
}

// Three balls on pole (0, 0), numbered 1 to 3: the file starts 2; 1, 1; 2, 2; 1, 3.
const Bytes kValid = FileBytes(2, {{0, 1, 1}, {1, 2, 2}, {2, 1, 3}});

// One side byte and 64 two-byte records, 129 bytes with no empty cell. Cell 0 holds player 1 with
// move 1, cell 1 player 2 with move 2, up to move 64, so the numbers run without a gap and odd
// ones are player one's.
Bytes FullBoard() {
  Bytes bytes{1};
  for (int cell = 0; cell < 64; ++cell) {
    bytes.push_back(static_cast<std::uint8_t>(cell % 2 + 1));
    bytes.push_back(static_cast<std::uint8_t>(cell + 1));
  }
  return bytes;
}

// The text serves both as the printed value and, once its punctuation is replaced, as the test's
// name, so it must stay unique after that replacement.
struct Damage {
  const char* what;
  Bytes bytes;
};

// FileBytes takes the side to move, then flat index, cell value and move number for each ball;
// index 1 is level 1 of pole 0, index 4 the bottom of the next pole. kValid is 1 + 3 * 2 + 61 = 68
// bytes, so a cut at 6 ends right after the third ball's value and a cut at 40 leaves 33 of the 61
// empty cells. kValid must be defined above this table, which reads it during initialisation.
const Damage kDamaged[] = {
    {"empty file", {}},
    {"only the side to move", {1}},
    {"ends before the last cell", Cut(kValid, kValid.size() - 1)},
    {"ends after a cell value, before its move number", Cut(kValid, 6)},
    {"ends inside the empty cells", Cut(kValid, 40)},
    {"a byte after the last cell", Append(kValid, 0)},
    {"a ball's record after the last cell", Append(Append(kValid, 1), 4)},
    {"a byte after a full board", Append(FullBoard(), 0)},
    {"side to move 0", FileBytes(0, {{0, 1, 1}})},
    {"side to move 3", FileBytes(3, {{0, 1, 1}})},
    {"side to move 255", FileBytes(255, {})},
    {"cell value 3", FileBytes(1, {{0, 1, 1}, {4, 3, 2}})},
    {"cell value 255", FileBytes(1, {{4, 255, 1}})},
    {"ball on level 1 of an empty pole", FileBytes(2, {{1, 1, 1}})},
    {"ball on level 3 above an empty level 2", FileBytes(2, {{0, 1, 1}, {1, 2, 2}, {3, 1, 3}})},
    {"move number 0", FileBytes(2, {{0, 1, 0}})},
    {"move number twice", FileBytes(1, {{0, 1, 1}, {4, 2, 1}})},
    {"a move number missing", FileBytes(1, {{0, 1, 1}, {4, 2, 3}})},
    {"move number above the ball count", FileBytes(2, {{0, 1, 2}})},
    {"move number above 64", FileBytes(2, {{0, 1, 65}})},
};

// GoogleTest finds this by argument-dependent lookup, so it has to share a namespace with Damage.
void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.what;
}

class DamagedQuickSave : public testing::TestWithParam<Damage> {};

TEST_P(DamagedQuickSave, IsRefusedAndTheGameStays) {
  // Starting from a game already in progress makes a partial load show up as a difference, which a
  // fresh game could hide.
  const Game before = save_test::BusyGame();
  Game game = before;
  EXPECT_FALSE(LoadQuickGameFromBytes(game, GetParam().bytes));
  EXPECT_EQ(GameDifference(game, before), "");

  // The same bytes again through a file, reusing the game that the first refusal left untouched.
  // The last check makes sure that a refused file is not rewritten or removed.
  save_test::ScratchDir dir;
  save_test::WriteBytes(dir / QuickSaveFileName, GetParam().bytes);
  EXPECT_FALSE(LoadQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(GameDifference(game, before), "");
  EXPECT_EQ(save_test::ReadBytes(dir / QuickSaveFileName), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedQuickSave, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damage>& info) {
                           std::string name = info.param.what;
                           // GoogleTest accepts only letters, digits and underscores here: "side
                           // to move 0" becomes side_to_move_0. The cast matters because isalnum
                           // is undefined for negative char values.
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(DamagedQuickSaveBaseline, TheFilesDamagedAboveLoadWhenWhole) {
  // Each row differs from a valid file in the one way it names.
  Game game;
  EXPECT_TRUE(LoadQuickGameFromBytes(game, kValid));
  EXPECT_TRUE(LoadQuickGameFromBytes(game, FullBoard()));
  // The sound twin of the rows that put value 3, or move number 1 or 3, in cell 4. The next line
  // does the same for the rows with a single ball in cell 0.
  EXPECT_TRUE(LoadQuickGameFromBytes(game, FileBytes(1, {{0, 1, 1}, {4, 2, 2}})));
  EXPECT_TRUE(LoadQuickGameFromBytes(game, FileBytes(2, {{0, 1, 1}})));
}

TEST(DamagedQuickSaveBaseline, AHugeFileIsRefusedAfterReadingItsHead) {
  save_test::ScratchDir dir;
  Bytes huge = kValid;
  // The head remains a complete valid save and only zeros follow, up to 1,048,576 bytes, so the
  // length alone is wrong.
  huge.resize(1 << 20, 0);
  save_test::WriteBytes(dir / QuickSaveFileName, huge);
  Game game;
  EXPECT_FALSE(LoadQuickGame(game, dir / QuickSaveFileName));
  EXPECT_EQ(GameDifference(game, Game{}), "");
}

}  // namespace
