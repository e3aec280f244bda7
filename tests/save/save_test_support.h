#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/game.h"
#include "tests/support/scratch_dir.h"

namespace save_test {

using Bytes = std::vector<std::uint8_t>;

using testing_support::ScratchDir;

// A file's bytes as written, valid or not: side, then 64 cell records, those not listed empty.
// A listed cell with a value other than 0 is followed by its number byte.
struct StoredCell {
  int cell;
  int value;
  int number;
};
Bytes FileBytes(int side, std::initializer_list<StoredCell> cells);

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// Plays poles (hex digits, pole = x + 4 y) as a move does: on a win the line is marked,
// gameOver set and the winner stays to move; otherwise the turn passes. Stops at a win.
void PlayPoles(Game& game, std::string_view poles);

// A ball as the file sees it: its cell's flat index, player, move number and mark. Sorted,
// so that two games with the same balls in another list order compare equal.
using BallRecord = std::tuple<int, int, int, bool>;
std::vector<BallRecord> SortedBalls(const Game& game);

// A game unlike the ones the tests load, with redo history and watch values set, to see
// that a refused load leaves all of it and an accepted one replaces only the position.
Game BusyGame();

}  // namespace save_test
