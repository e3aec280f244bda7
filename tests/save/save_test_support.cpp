/*
 * Builds the positions and raw file bytes that the save tests start from, and turns files and
 * games into values they can compare. Files are read and written here without the save code, so
 * broken ones can be made too. A failed ASSERT in a helper marks the test as failed but returns
 * only from the helper; the caller runs on.
 */
#include "tests/save/save_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/position.h"

namespace save_test {

namespace fs = std::filesystem;

Bytes FileBytes(int side, std::initializer_list<StoredCell> cells) {
  Bytes bytes{static_cast<std::uint8_t>(side)};
  for (int cell = 0; cell < 64; ++cell) {
    // The first entry for a cell wins, and entries outside 0 to 63 are never looked up. Side 2
    // with {20, 1, 1} gives 2, twenty zeros, 1, 1 and 43 zeros: 66 bytes.
    const auto listed = std::find_if(cells.begin(), cells.end(),
                                     [cell](const StoredCell& c) { return c.cell == cell; });
    if (listed == cells.end()) {
      bytes.push_back(0);
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(listed->value));
    if (listed->value != 0) bytes.push_back(static_cast<std::uint8_t>(listed->number));
  }
  return bytes;
}

Bytes ReadBytes(const fs::path& path) {
  // A file that cannot be opened reads as no bytes, not as an error.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

void PlayPoles(Game& game, std::string_view poles) {
  for (char c : poles) {
    const int pole = c <= '9' ? c - '0' : c - 'a' + 10;
    ASSERT_TRUE(pole >= 0 && pole < 16) << c;
    ASSERT_TRUE(game.DropBall(pole % 4, pole / 4, game.state.currentPlayer)) << c;
    // The win is tested before the turn passes, because the target belongs to the player who just
    // moved.
    const int target = WinTarget(game.state.currentPlayer);
    if (game.CheckWin(target)) {
      game.HighlightWinningLine(target);
      game.state.gameOver = true;
      return;
    }
    game.NextPlayer();
  }
}

std::vector<BallRecord> SortedBalls(const Game& game) {
  std::vector<BallRecord> records;
  for (const Ball& ball : game.balls) {
    const BallCell cell = CellOfBall(ball);
    records.emplace_back(CellIndex(cell.x, cell.y, cell.z), ball.player, ball.moveNumber,
                         ball.highlighted);
  }
  std::sort(records.begin(), records.end());
  return records;
}

Game BusyGame() {
  Game game;
  testing_support::PlacePoles(game, "5a5f");
  game.balls.front().highlighted = true;
  game.state.gameOver = true;
  game.lineCursor = LineCell{3, 2, 1};
  game.lineDirection = LineCell{-1, 0, 1};
  game.redoStack = {{1, 2}, {3, 0}, {0, 0}};
  return game;
}

}  // namespace save_test
