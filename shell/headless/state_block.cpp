/*
 * Writes the state and frame blocks as text, each from a heading line to "end", so that a reader
 * can find where a block stops. Both functions only read what they are given.
 */
#include "shell/headless/state_block.h"

#include <cstdio>

namespace {

std::string Float9(float v) {
  char text[32];
  // Nine significant digits are enough to read any finite float back exactly; 0.1f prints as
  // 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

}  // namespace

void PrintState(std::ostream& out, const Game& game, const View& view, bool watchActive) {
  const GameState& s = game.state;
  out << "state\n";
  out << "player " << s.currentPlayer << '\n';
  out << "moves " << s.moveCount << '\n';
  out << "gameover " << s.gameOver << '\n';
  out << "watch " << watchActive << '\n';
  out << "board ";
  // The cells follow one another without separators, in the board's index order.
  for (std::int32_t cell : game.board) out << cell;
  out << '\n';
  out << "redo";
  // The dash marks an empty history, so the line has at least one entry after its name.
  if (game.redoStack.empty()) out << " -";
  // Top first. A reverse loop, not a ranges view: libc++ and clang with libstdc++ 12 lack it.
  for (auto e = game.redoStack.rbegin(); e != game.redoStack.rend(); ++e) {
    out << ' ' << e->x << ',' << e->y;
  }
  out << '\n';
  out << "radius " << view.ballRadius << '\n';
  out << "view";
  for (const auto& row : view.viewMatrix.m) {
    for (float v : row) out << ' ' << Float9(v);
  }
  out << '\n';
  for (const Ball& ball : game.balls) {
    const BallCell c = CellOfBall(ball);
    out << "ball " << c.x << ' ' << c.y << ' ' << c.z << ' ' << ball.player << ' '
        << ball.moveNumber << ' ' << ball.highlighted << '\n';
  }
  out << "end\n";
}

void PrintFrame(std::ostream& out, const std::vector<std::string>& calls) {
  out << "frame\n";
  for (const std::string& call : calls) out << call << '\n';
  out << "end\n";
}
