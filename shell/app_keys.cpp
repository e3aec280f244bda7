#include "shell/app.h"

namespace {

constexpr std::uintptr_t Letter(char c) {
  return static_cast<std::uintptr_t>(c);
}

}  // namespace

// Letters arrive as their upper-case codes whatever Shift or Caps Lock say, and every
// repeated key-down of a held key comes here again. No key looks at gameOver.
void App::OnKeyDown(std::uintptr_t key) {
  if (key == Letter('A')) {
    // Neither gameOver nor a running replay stops the computer; a full board leaves it
    // without a move, and the key then goes on as every key does.
    const auto move = computer_.ChooseComputerMove(game_.board, game_.state.currentPlayer);
    if (move) {
      session_.ComputerChose(move->rule);
      host_.SetStatusText(StatusText(move->rule));
      session_.moves().PlayMove(move->x, move->y, true);
    }
  } else if (key == Letter('C')) {
    // The one key that keeps the winning line outlined.
    renderer_.CenterView();
    renderer_.RenderFrame(true);
    return;
  }
  game_.ClearHighlights();
  switch (key) {
    case vk::kUp:
      view_.ZoomStep(true);
      break;
    case vk::kDown:
      view_.ZoomStep(false);
      break;
    case vk::kLeft:
      view_.BallRadiusStep(-1);
      break;
    case vk::kRight:
      view_.BallRadiusStep(+1);
      break;
    case Letter('U'):
      UndoTurn();
      break;
    case Letter('R'):
      // Unlike the menu's Redo, the key leaves the Redo item enabled when the history runs out.
      RedoTurn();
      break;
    case Letter('N'):
      session_.StopWatchMode();
      session_.NewGame();
      break;
    case Letter('F'):
      DebugFill();
      break;
    default:
      break;
  }
  renderer_.RenderFrame(true);
}

void App::UndoTurn() {
  if (session_.moves().UndoMove() && opponent_.PlaysSideToMove()) session_.moves().UndoMove();
}

void App::RedoTurn() {
  if (session_.moves().RedoMove() && opponent_.PlaysSideToMove()) session_.moves().RedoMove();
}

// A test aid: a display ball of random colour in every empty cell. The board stays as it
// was, so the balls count for nothing, but each takes the next move number and undo takes
// them back like moves.
void App::DebugFill() {
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      for (int z = 0; z < kLevels; ++z) {
        if (game_.board[CellIndex(x, y, z)] != 0) continue;
        const int player = computer_.random().NextRandom() % 2 + 1;
        game_.CreateBall(x, y, z, player);
      }
    }
  }
}
