/*
 * Keeps the board, the list of balls and the move count in step as balls are dropped, and locates
 * the line that wins. DropBall writes the cell and has CreateBall add the matching ball. For a
 * win, CheckWin works with lineCursor, HighlightWinningLine then finds lineDirection from that
 * cursor, and WinningCells reads both, so they are called in that order.
 */
#include "game/game.h"

#include <cassert>
#include <utility>

namespace {

Vec4 WorldPositionOf(int x, int y, int z) {
  Vec4 v;
  SetVec4(v, static_cast<float>(2 * x - 3), static_cast<float>(2 * y - 3),
          static_cast<float>(2 * z - 3), 0.0f);
  return v;
}

bool InLattice(int x, int y, int z) {
  return x >= 0 && x < 4 && y >= 0 && y < 4 && z >= 0 && z < 4;
}

}  // namespace

void Game::NewGame() {
  state.currentPlayer = 1;
  board.fill(0);
  state.moveCount = 0;
  state.gameOver = false;
  balls.clear();
}

void Game::NextPlayer() {
  state.currentPlayer = state.currentPlayer == 1 ? 2 : 1;
}

// Leaves board alone: a caller that needs board and balls to agree sets the cell itself, as
// DropBall does. The count goes up before it is copied, so the first ball of a game is number 1.
Ball& Game::CreateBall(int x, int y, int z, int player) {
  Ball& ball = balls.emplace_back();
  ball.worldPosition = WorldPositionOf(x, y, z);
  ball.player = player;
  state.moveCount += 1;
  ball.moveNumber = state.moveCount;
  return ball;
}

bool Game::DropBall(int x, int y, int player) {
  for (int z = 0; z < kLevels; ++z) {
    auto& cell = board[CellIndex(x, y, z)];
    if (cell == 0) {
      cell = player;
      CreateBall(x, y, z, player);
      return true;
    }
  }
  return false;
}

const Ball* Game::FindBallAt(int x, int y, int z) const {
  const Vec4 at = WorldPositionOf(x, y, z);
  for (const Ball& ball : balls) {
    const Vec4& p = ball.worldPosition;
    // Exact comparison works because the coordinates are the whole numbers -3, -1, 1 and 3, which
    // a float holds exactly.
    if (p.x == at.x && p.y == at.y && p.z == at.z) return &ball;
  }
  return nullptr;
}

Ball* Game::FindBallAt(int x, int y, int z) {
  return const_cast<Ball*>(std::as_const(*this).FindBallAt(x, y, z));
}

void Game::ClearHighlights() {
  for (Ball& ball : balls) ball.highlighted = false;
}

bool Game::CheckWin(int target) {
  return ScanForLine([this](int x, int y, int z) { return WeightAt(x, y, z); }, lineCursor, target);
}

bool Game::FindLineDirection(int target) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dz = -1; dz <= 1; ++dz) {
        // A zero step would never leave the lattice, and the walk below would not end.
        if (dx == 0 && dy == 0 && dz == 0) continue;
        int count = 0;
        int sum = 0;
        for (int x = lineCursor.x, y = lineCursor.y, z = lineCursor.z; InLattice(x, y, z);
             x += dx, y += dy, z += dz) {
          sum += WeightAt(x, y, z);
          ++count;
        }
        // The cursor must be an end of the line: from x = 0 a step of 1 along x meets four cells,
        // from x = 1 only three.
        if (count == 4 && sum == target) {
          lineDirection = LineCell{dx, dy, dz};
          return true;
        }
      }
    }
  }
  return false;
}

void Game::HighlightWinningLine(int target) {
  if (!FindLineDirection(target)) return;
  LineCell cell = lineCursor;
  for (int i = 0; i < 4; ++i) {
    if (Ball* ball = FindBallAt(cell.x, cell.y, cell.z)) ball->highlighted = true;
    cell.x += lineDirection.x;
    cell.y += lineDirection.y;
    cell.z += lineDirection.z;
  }
}

WinningLine Game::WinningCells(int player) const {
  WinningLine line{.player = player, .cells = {}};
  LineCell cell = lineCursor;
  for (LineCell& out : line.cells) {
    out = cell;
    cell.x += lineDirection.x;
    cell.y += lineDirection.y;
    cell.z += lineDirection.z;
  }
  return line;
}
