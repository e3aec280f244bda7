#include "save/quick_save.h"

#include <fstream>
#include <optional>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save_format.h"

namespace {

// At most limit bytes from the start of the file; nothing when it cannot be opened or read.
// Reading stops at the limit, so a huge file costs no more than a valid one.
std::optional<std::vector<std::uint8_t>> ReadFileHead(const std::filesystem::path& path,
                                                      std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> buffer(limit);
  in.read(buffer.data(), static_cast<std::streamsize>(limit));
  if (in.bad()) return std::nullopt;
  const auto count = static_cast<std::size_t>(in.gcount());
  return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + count);
}

void RestorePosition(Game& game, const QuickSavePosition& position) {
  game.NewGame();
  game.state.currentPlayer = position.currentPlayer;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const std::int32_t value = position.board[cell];
    game.board[cell] = value;
    if (value == 0) continue;
    Ball& ball = game.CreateBall(cell / 16, cell / 4 % 4, cell % 4, value);
    ball.moveNumber = position.moveNumbers[cell];
  }
  // A winning move keeps the winner to move, so only the side to move can have won.
  const int target = WinTarget(game.state.currentPlayer);
  if (game.CheckWin(target)) {
    game.state.gameOver = true;
    game.HighlightWinningLine(target);
  }
}

}  // namespace

bool SaveQuickGame(const Game& game, const std::filesystem::path& path) {
  return ReplaceFileAtomically(path, EncodeQuickSave(game));
}

bool LoadQuickGameFromBytes(Game& game, std::span<const std::uint8_t> bytes) {
  const std::optional<QuickSavePosition> position = ParseQuickSave(bytes);
  if (!position) return false;
  RestorePosition(game, *position);
  return true;
}

bool LoadQuickGame(Game& game, const std::filesystem::path& path) {
  // One byte past the longest valid file is enough to see that a file is too long.
  const auto bytes = ReadFileHead(path, kQuickSaveMaxBytes + 1);
  return bytes && LoadQuickGameFromBytes(game, *bytes);
}
