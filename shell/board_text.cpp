/*
 * Puts cells, poles, turns and wins into words, the longer texts built from the shorter ones.
 * BoardText gathers them: whose turn it is, the sixteen poles, the last ball and, after a win, its
 * line. Pole contents come from the board array, but the last ball comes from the ball list. When
 * the game is over and the caller has no winning line, BoardText searches the board for one.
 */
#include "shell/board_text.h"

#include <array>

namespace {

bool Inside(int v) {
  return v >= 0 && v < 4;
}

// The 13 directions of the lattice's lines, one of each opposite pair.
constexpr std::array<std::array<int, 3>, 13> kDirections{{{1, 0, 0},
                                                          {0, 1, 0},
                                                          {0, 0, 1},
                                                          {1, 1, 0},
                                                          {1, -1, 0},
                                                          {1, 0, 1},
                                                          {1, 0, -1},
                                                          {0, 1, 1},
                                                          {0, 1, -1},
                                                          {1, 1, 1},
                                                          {1, 1, -1},
                                                          {1, -1, 1},
                                                          {1, -1, -1}}};

// The highest move number decides, not the place in the list. Null when the list is empty.
const Ball* NewestBall(const Game& game) {
  const Ball* newest = nullptr;
  for (const Ball& ball : game.balls) {
    if (!newest || ball.moveNumber > newest->moveNumber) newest = &ball;
  }
  return newest;
}

}  // namespace

std::string PoleName(int x, int y) {
  // Coordinates count from 0: x = 2, y = 0 gives "C1", and the range 0 to 3 gives A1 to D4.
  return std::string(1, static_cast<char>('A' + x)) + static_cast<char>('1' + y);
}

std::string PlayerName(int player) {
  return player == 1 ? "Red" : "Blue";
}

std::string CellName(const LineCell& cell) {
  return PoleName(cell.x, cell.y) + " level " + std::to_string(cell.z + 1);
}

std::string PoleContents(const Board& board, int x, int y) {
  std::string text;
  for (int z = 0; z < kLevels; ++z) {
    const int owner = board[CellIndex(x, y, z)];
    // PlayerName calls everything but 1 Blue, so a cell without an owner must stop here. It ends
    // the pole, read from level 1 up.
    if (owner != 1 && owner != 2) break;
    if (!text.empty()) text += ", ";
    text += PlayerName(owner);
  }
  return text.empty() ? "empty" : text;
}

std::string PoleText(const Board& board, int x, int y) {
  return PoleName(x, y) + ": " + PoleContents(board, x, y);
}

std::string WinText(const WinningLine& line) {
  std::string text = PlayerName(line.player) + " wins:";
  for (std::size_t i = 0; i < line.cells.size(); ++i) {
    text += (i == 0 ? " " : ", ") + CellName(line.cells[i]);
  }
  return text;
}

std::string HiddenPoleText(int x, int y) {
  return PoleName(x, y) + " cannot be reached in this view: turn the board, or centre it with C.";
}

std::string FullPoleText(int x, int y) {
  return PoleName(x, y) + " is full.";
}

std::string GameOverText() {
  return "The game is over: N starts a new one.";
}

// Tries each owned cell as a line's start in all 13 directions. With several complete lines, the
// first in x, y, z order is returned.
std::optional<WinningLine> FindCompleteLine(const Board& board) {
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      for (int z = 0; z < 4; ++z) {
        const int owner = board[CellIndex(x, y, z)];
        if (owner != 1 && owner != 2) continue;
        for (const auto& d : kDirections) {
          // Only from a line's first cell: the one with no lattice cell before it.
          if (Inside(x - d[0]) && Inside(y - d[1]) && Inside(z - d[2])) continue;
          // The fourth cell must still be inside: from (1, 0, 0) along {1, 1, 0}, x would reach 4,
          // so no line of four starts there.
          if (!Inside(x + 3 * d[0]) || !Inside(y + 3 * d[1]) || !Inside(z + 3 * d[2])) continue;
          WinningLine line{owner, {}};
          bool owned = true;
          // The first cell with a different owner ends the walk, and the partly filled line is
          // dropped.
          for (int t = 0; t < 4 && owned; ++t) {
            line.cells[static_cast<std::size_t>(t)] = {x + t * d[0], y + t * d[1], z + t * d[2]};
            owned = board[CellIndex(x + t * d[0], y + t * d[1], z + t * d[2])] == owner;
          }
          if (owned) return line;
        }
      }
    }
  }
  return std::nullopt;
}

std::string TurnText(const Game& game, const std::optional<WinningLine>& win) {
  // The winner's name is taken from the line, not from the game state, so both are needed.
  if (game.state.gameOver && win) return PlayerName(win->player) + " has won";
  return PlayerName(game.state.currentPlayer) + " to move";
}

std::vector<std::string> BoardText(const Game& game, std::optional<WinningLine> win) {
  if (game.state.gameOver && !win) win = FindCompleteLine(game.board);
  std::vector<std::string> lines{TurnText(game, win)};
  // With y outside, the poles come as A1, B1, C1, D1, then A2 and so on.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) lines.push_back(PoleText(game.board, x, y));
  }
  if (const Ball* last = NewestBall(game)) {
    const BallCell cell = CellOfBall(*last);
    lines.push_back("Last ball: " + PlayerName(last->player) + " on " +
                    CellName({cell.x, cell.y, cell.z}));
  } else {
    lines.push_back("No ball on the board");
  }
  if (game.state.gameOver && win) lines.push_back(WinText(*win));
  return lines;
}
