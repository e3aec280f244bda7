/*
 * Plays whole games on plain boards and records positions along the way, each with a random state
 * to decide it from, until the requested count is reached. Even-numbered games drop on random free
 * poles; odd-numbered ones let one computer player move for both sides. All randomness derives
 * from the single generator seeded by the caller, so adding, removing or reordering a draw shifts
 * the positions that follow.
 */
#include "tests/ai/position_corpus.h"

#include "ai/computer_player.h"
#include "ai/packed_board.h"

namespace {

// A small generator of our own, so the corpus does not depend on a library's distributions.
class CorpusRandom {
 public:
  // Seed 0 starts at state 1; from a zero state the shifts below would yield nothing but zeros.
  explicit CorpusRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

bool Drop(Board& board, int pole, int player) {
  for (int z = 0; z < kLevels; ++z) {
    int& cell = board[CellIndex(pole % 4, pole / 4, z)];
    if (cell == 0) {
      cell = player;
      return true;
    }
  }
  return false;
}

// Redraws until the top cell of the pole is free, so the board must have room or the loop never
// ends; callers draw only while fewer than kCellCount balls are down.
int RandomFreePole(Board& board, CorpusRandom& rng) {
  for (;;) {
    const int pole = rng.Below(kPoleCount);
    if (board[CellIndex(pole % 4, pole / 4, 3)] == 0) return pole;
  }
}

bool Won(const Board& board, int player) {
  packed::Mask side = 0;
  for (int i = 0; i < kCellCount; ++i) {
    if (board[i] == player) side |= packed::Mask{1} << i;
  }
  return packed::HasLine(side);
}

}  // namespace

std::vector<CorpusPosition> MakePositionCorpus(int count, std::uint32_t seed) {
  std::vector<CorpusPosition> corpus;
  CorpusRandom rng(seed);
  ComputerPlayer computer;
  auto record = [&](const Board& board, int player, int balls, std::uint32_t state) {
    // Once the corpus is full the running game still plays to its end, but its further positions
    // are discarded.
    if (static_cast<int>(corpus.size()) < count) {
      corpus.push_back(CorpusPosition{board, player, state, balls});
    }
  };
  for (int game = 0; static_cast<int>(corpus.size()) < count; ++game) {
    Board board{};
    int player = 1;
    if (game % 2 == 0) {
      // Random play; one game in four goes on past the first win.
      const bool pastWin = game % 8 == 0;
      for (int balls = 0; balls < kCellCount; ++balls) {
        record(board, player, balls, rng.Next());
        Drop(board, RandomFreePole(board, rng), player);
        if (!pastWin && Won(board, player)) {
          record(board, player, balls + 1, rng.Next());  // the winner still to move
          break;
        }
        player = 3 - player;
      }
    } else {
      // The computer against itself after a few random opening moves.
      const int opening = rng.Below(5);
      int balls = 0;
      for (; balls < opening; ++balls, player = 3 - player) {
        Drop(board, RandomFreePole(board, rng), player);
      }
      computer.random().set_state(rng.Next());
      for (; balls < kCellCount; ++balls) {
        record(board, player, balls, computer.random().state());
        const auto move = computer.ChooseComputerMove(board, player);
        // Joins the coordinates into the pole number that Drop splits again: (2, 1) is pole 6.
        Drop(board, move->x + 4 * move->y, player);
        if (Won(board, player)) {
          record(board, player, balls + 1, computer.random().state());
          break;
        }
        player = 3 - player;
      }
    }
  }
  return corpus;
}
