/*
 * Each function starts a new game and then fills the board, by playing moves in turn or by writing
 * cells directly.
 */
#include "tests/support/position.h"

namespace testing_support {

bool PlacePoles(Game& game, std::string_view moves) {
  game.NewGame();
  for (char c : moves) {
    int p;
    if (c >= '0' && c <= '9') {
      p = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      p = c - 'a' + 10;
    } else {
      // Upper-case hex digits end here too, and the balls already dropped stay on the board.
      return false;
    }
    if (!game.DropBall(p % 4, p / 4, game.state.currentPlayer)) return false;
    game.NextPlayer();
  }
  return true;
}

void PlaceBalls(Game& game, std::span<const PlacedBall> balls) {
  game.NewGame();
  for (const PlacedBall& b : balls) {
    game.board[CellIndex(b.x, b.y, b.z)] = b.player;
    game.CreateBall(b.x, b.y, b.z, b.player);
  }
}

}  // namespace testing_support
