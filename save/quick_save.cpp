/*
 * Saves a game as encoded bytes in a store and rebuilds it from them; RestorePosition checks
 * nothing itself, so it is only reached with a position that ParseQuickSave has accepted.
 */
#include "save/quick_save.h"

#include <optional>
#include <vector>

#include "save/quick_save_format.h"

namespace {

void RestorePosition(Game& game, const QuickSavePosition& position) {
  game.NewGame();
  game.state.currentPlayer = position.currentPlayer;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const std::int32_t value = position.board[cell];
    game.board[cell] = value;
    if (value == 0) continue;
    // Undoes the flat index x * 16 + y * 4 + z: cell 27 gives 1, 2, 3.
    Ball& ball = game.CreateBall(cell / 16, cell / 4 % 4, cell % 4, value);
    ball.moveNumber = position.moveNumbers[cell];
  }
  // A winning move keeps the winner to move, so only the side to move can have won.
  const int target = WinTarget(game.state.currentPlayer);
  // Asked only once every cell is filled, as a line may end in the last one.
  if (game.CheckWin(target)) {
    game.state.gameOver = true;
    game.HighlightWinningLine(target);
  }
}

}  // namespace

bool SaveQuickGame(const Game& game, SaveStore& store) {
  return store.Write(EncodeQuickSave(game));
}

bool LoadQuickGameFromBytes(Game& game, std::span<const std::uint8_t> bytes) {
  const std::optional<QuickSavePosition> position = ParseQuickSave(bytes);
  if (!position) return false;
  RestorePosition(game, *position);
  return true;
}

bool LoadQuickGame(Game& game, SaveStore& store) {
  const auto bytes = store.Read(kQuickSaveMaxBytes);
  return bytes && LoadQuickGameFromBytes(game, *bytes);
}
