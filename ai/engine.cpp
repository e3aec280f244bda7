/*
 * Routes a move request either to the rule-based player or to the search, and gives nothing once
 * the game is over. The search path settles the balls, tests for the end, then searches under the
 * level's limits. The Classic path tests the board as it stands and leaves a full board to Decide.
 */
#include "ai/engine.h"

#include <array>
#include <bit>
#include <cassert>

#include "ai/packed_board.h"

using packed::Mask;

namespace {

// Every ball moved down its pole over the empty cells below it, colours in their order.
std::array<Mask, 2> Settled(const Board& board) {
  std::array<Mask, 2> side{};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      int level = 0;
      for (int z = 0; z < kLevels; ++z) {
        const int c = board[CellIndex(x, y, z)];
        // Only a ball raises level, so a pole reading 0, 1, 0, 2 upwards becomes player one on
        // level 0, player two on level 1.
        if (c != 0) side[c - 1] |= packed::CellBit(x, y, level++);
      }
    }
  }
  return side;
}

}  // namespace

SearchLimits LimitsOf(EngineLevel level) {
  switch (level) {
    case EngineLevel::kClassic:
      break;
    case EngineLevel::kStrong:
      return SearchLimits{.nodes = 150'000, .maxDepth = 64, .tableBits = 17};
    case EngineLevel::kExpert:
      return SearchLimits{.nodes = 3'500'000, .maxDepth = 64, .tableBits = 20};
  }
  return SearchLimits{};
}

std::optional<SearchResult> SearchEngineMove(const Board& board, int player, EngineLevel level) {
  assert(player == 1 || player == 2);
  assert(level != EngineLevel::kClassic);
  const std::array<Mask, 2> side = Settled(board);
  const Mask occupied = side[0] | side[1];
  // Tested after settling, because balls that drop can complete a line, and SearchBestPole needs a
  // free cell and no line.
  if (occupied == packed::kAll || packed::HasLine(side[0]) || packed::HasLine(side[1])) {
    return std::nullopt;
  }
  return SearchBestPole(side[player - 1], side[2 - player], LimitsOf(level));
}

std::optional<int> ChooseEngineMove(const Board& board, int player, EngineLevel level,
                                    ComputerPlayer& classic) {
  if (level != EngineLevel::kClassic) {
    const std::optional<SearchResult> result = SearchEngineMove(board, player, level);
    if (!result) return std::nullopt;
    return result->pole;
  }
  const std::array<Mask, 2> side = packed::SideMasks(board);
  // Decide would still pick a pole with a line standing, so that ending is caught here.
  if (packed::HasLine(side[0]) || packed::HasLine(side[1])) return std::nullopt;
  const std::optional<ComputerDecision> decision = classic.Decide(board, player);
  if (!decision) return std::nullopt;
  return decision->pole;
}
