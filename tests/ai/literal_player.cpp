/*
 * Chooses the computer's move by dropping trial balls on a scratch board of cell weights and
 * lifting them again. ChooseComputerMove goes through its rules in order: an immediate win, a
 * block, its own forcing plan, the other side's plan, then random poles. The plan search is built
 * on scans for winning, blocking and threatening poles. A rule that yields nothing must leave the
 * scratch board as it found it, because the next one reads the same cells.
 */
#include "tests/ai/literal_player.h"

#include <array>
#include <vector>

#include "tests/game/lines.h"

namespace literal {

void LiteralPlayer::RebuildScratchBoard(const Board& board) {
  // Counted once per decision; trial balls do not change it, so each plan search starts from the
  // budget of the real board.
  emptyCount_ = 0;
  failed_ = {};  // clear() would walk every bucket of the last big table
  winTests_ = {};
  winningPoles_ = {};
  decisionWinTests_ = 0;
  for (int i = 0; i < kCellCount; ++i) {
    cells_[i] = CellWeights[board[i]];
    if (cells_[i] == 0) ++emptyCount_;
  }
}

void LiteralPlayer::SplitPole(int p, int& x, int& y) {
  x = p % 4;
  y = p / 4;
}

bool LiteralPlayer::ScratchDrop(int p, int weight) {
  int x, y;
  SplitPole(p, x, y);
  for (int z = 0; z < 4; ++z) {
    if (cells_[CellIndex(x, y, z)] == 0) {
      cells_[CellIndex(x, y, z)] = weight;
      return true;
    }
  }
  return false;
}

// Removes the ball just below the first free cell. That is the last one dropped as long as the
// pole has no gap beneath a ball.
void LiteralPlayer::ScratchLift(int p) {
  int x, y;
  SplitPole(p, x, y);
  int level = 0;
  while (level < 4 && cells_[CellIndex(x, y, level)] != 0) ++level;
  if (level == 0) return;
  cells_[CellIndex(x, y, level - 1)] = 0;
}

int LiteralPlayer::OpponentWeight(int weight) {
  if (weight == CellWeights[1]) return CellWeights[2];
  if (weight == CellWeights[2]) return CellWeights[1];
  return CellWeights[0];
}

// Counts a test even when the cache answers it. A limit of 0 means none; with a limit of 100 the
// 101st test of a decision throws, leaving trial balls that the next decision's rebuild clears.
void LiteralPlayer::CountWinTest() {
  ++counters_.winTests;
  if (options_.winTestLimit != 0 && ++decisionWinTests_ > options_.winTestLimit) {
    throw WinTestLimitReached{};
  }
}

bool LiteralPlayer::ScratchCheckWin(int target) {
  CountWinTest();
  if (options_.cacheWinTests) {
    // The budget part of the key is 0 because a win test depends only on the cells and the target.
    const auto [it, fresh] = winTests_.try_emplace(KeyOf(target, 0), false);
    if (fresh) {
      it->second = ScanForLine([this](int x, int y, int z) { return cells_[CellIndex(x, y, z)]; },
                               lineCursor_, target);
    }
    return it->second;
  }
  return ScanForLine([this](int x, int y, int z) { return cells_[CellIndex(x, y, z)]; },
                     lineCursor_, target);
}

int LiteralPlayer::FindWinningPole(int weight, int from) {
  // The key has no room for the starting pole, so only scans from pole 0 are remembered, a result
  // of -1 included. A remembered answer counts no win tests.
  if (options_.cacheWinningPoles && from == 0) {
    const NodeKey key = KeyOf(weight, 0);
    if (auto it = winningPoles_.find(key); it != winningPoles_.end()) return it->second;
    const int pole = ScanForWinningPole(weight, from);
    winningPoles_.emplace(key, pole);
    return pole;
  }
  return ScanForWinningPole(weight, from);
}

bool LiteralPlayer::LineThroughCellSums(int x, int y, int z, int target) const {
  // The lines through each cell, taken once from the list of the 76 lines that the win
  // detection tests hold the scanner to.
  static const auto linesThrough = [] {
    std::array<std::vector<std::array<int, 4>>, kCellCount> table;
    for (const TestLine& line : LinesInFirstTestOrder()) {
      std::array<int, 4> cells{};
      for (int t = 0; t < 4; ++t) {
        cells[t] = CellIndex(line.cells[t].x, line.cells[t].y, line.cells[t].z);
      }
      for (int cell : cells) table[cell].push_back(cells);
    }
    return table;
  }();
  for (const auto& line : linesThrough[CellIndex(x, y, z)]) {
    int sum = 0;
    for (int cell : line) sum += cells_[cell];
    if (sum == target) return true;
  }
  return false;
}

int LiteralPlayer::ScanForWinningPole(int weight, int from) {
  // If no line stands yet, a new one must run through the trial ball, so checking the lines
  // through its cell is enough. With a line already standing, any pole with room wins, and the
  // full scan below finds that.
  if (options_.winTestThroughTrialBall && from < 16 && !ScratchCheckWin(4 * weight)) {
    for (int p = from; p < 16; ++p) {
      int x, y;
      SplitPole(p, x, y);
      // The landing level has to be found before the drop fills it. On a full pole it is 4, but
      // then the drop fails and the level is not used.
      int z = 0;
      while (z < 4 && cells_[CellIndex(x, y, z)] != 0) ++z;
      if (!ScratchDrop(p, weight)) continue;
      CountWinTest();
      const bool won = LineThroughCellSums(x, y, z, 4 * weight);
      ScratchLift(p);
      if (won) return p;
    }
    return -1;
  }
  for (int p = from; p < 16; ++p) {
    if (!ScratchDrop(p, weight)) continue;
    const bool won = ScratchCheckWin(4 * weight);
    ScratchLift(p);
    if (won) return p;
  }
  return -1;
}

int LiteralPlayer::FindBlockingPole(int weight, int from) {
  return FindWinningPole(OpponentWeight(weight), from);
}

// A threat is a ball after which the opponent cannot win at once while this side can win with its
// next ball. The trial ball is lifted on both ways out, so the caller has to drop it again.
int LiteralPlayer::FindThreatMove(int weight, int from) {
  const int o = OpponentWeight(weight);
  for (int p = from; p < 16; ++p) {
    if (!ScratchDrop(p, weight)) continue;
    if (FindWinningPole(o, 0) == -1 && FindWinningPole(weight, 0) != -1) {
      ScratchLift(p);
      return p;
    }
    ScratchLift(p);
  }
  return -1;
}

LiteralPlayer::NodeKey LiteralPlayer::KeyOf(int weight, int budget) const {
  NodeKey key{0, 0, weight, budget};
  for (int i = 0; i < kCellCount; ++i) {
    if (cells_[i] == CellWeights[1]) key.light |= std::uint64_t{1} << i;
    if (cells_[i] == CellWeights[2]) key.heavy |= std::uint64_t{1} << i;
  }
  return key;
}

std::size_t LiteralPlayer::NodeKeyHash::operator()(const NodeKey& key) const {
  std::uint64_t h = key.light * 0x9E37'79B9'7F4A'7C15ull;
  h ^= (key.heavy + static_cast<std::uint64_t>(key.weight * 64 + key.budget)) *
       0xC2B2'AE3D'27D4'EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The budget belongs to the key: a position that fails with few balls left may still succeed with
// more.
bool LiteralPlayer::KnownToFail(int weight) const {
  return options_.rememberFailedPositions &&
         failed_.count(KeyOf(weight, stack_.nodes.back().budget)) != 0;
}

void LiteralPlayer::Backtrack(int weight) {
  const PlanNode node = stack_.head();
  if (options_.rememberFailedPositions) {
    // The key must be taken while this node's balls still lie on the board, hence before the
    // lifts. Success is handed to the parent so that no position on the way to a plan is
    // remembered as failing.
    if (!node.succeeded) failed_.insert(KeyOf(weight, node.budget));
    if (node.succeeded && stack_.nodes.size() > 1)
      stack_.nodes[stack_.nodes.size() - 2].succeeded = true;
  }
  // The root has no balls of its own. The block is lifted first because it fell last, which
  // matters when both balls are on one pole.
  if (node.blockPole != -1) {
    ScratchLift(node.blockPole);
    ScratchLift(node.ownPole);
  }
  stack_.nodes.pop_back();
}

// Searches depth first, each level being one threat and its forced block. Without flags it answers
// the first threat of a plan, or -1; with flags it marks the given pole and answers -1 in either
// case.
int LiteralPlayer::SearchForcingPlan(int weight, std::array<std::uint8_t, 16>* flags, int pole,
                                     int* flaggedCount) {
  const int o = OpponentWeight(weight);
  stack_.nodes.push_back(PlanNode{-1, -1, -1, emptyCount_});
  while (!stack_.empty()) {
    PlanNode& n = stack_.head();
    if (FindWinningPole(weight, 0) != -1) {
      // Trial balls and nodes are left in place here; the caller ends its decision with this pole,
      // and the next decision resets both.
      if (flags == nullptr) return stack_.tail().candidate;
      if ((*flags)[pole] == 0) {
        (*flags)[pole] = 1;
        ++*flaggedCount;
      }
      n.succeeded = true;
      if (options_.stopFlagSearchAtFirstSuccess) {
        while (!stack_.empty()) Backtrack(weight);
        return -1;
      }
      Backtrack(weight);
      continue;
    }
    if (n.budget <= 1) {
      Backtrack(weight);
      continue;
    }
    // Resumes after the last pole tried at this node; the initial candidate of -1 makes the first
    // scan start at pole 0.
    const int p = FindThreatMove(weight, n.candidate + 1);
    if (p == -1) {
      Backtrack(weight);
      continue;
    }
    n.candidate = p;
    ScratchDrop(p, weight);
    const int q = FindBlockingPole(o, 0);
    ScratchDrop(q, o);
    // A threat and its block fill two cells: from 10 empty cells the levels get 10, 8, 6 and so
    // on, and a level with 1 or less tries no further threat.
    const int childBudget = n.budget - 2;
    stack_.nodes.push_back(PlanNode{-1, q, p, childBudget});
    ++counters_.expansions;
    if (KnownToFail(weight)) Backtrack(weight);
  }
  return -1;
}

std::optional<ComputerDecision> LiteralPlayer::ChooseComputerMove(const Board& board, int player,
                                                                  RandomSource& random) {
  RebuildScratchBoard(board);
  ClearPlanStack();
  const int own = CellWeights[player];
  const int other = OpponentWeight(own);
  if (emptyCount_ == 0) return std::nullopt;
  // With a single empty cell the rules are skipped, even a winning one, and the last resort draws
  // until it hits that pole.
  if (emptyCount_ >= 2) {
    if (int p = FindWinningPole(own, 0); p != -1) return {{p, ComputerRule::kCanWin}};
    if (int p = FindBlockingPole(own, 0); p != -1) return {{p, ComputerRule::kHadTo}};
    if (int p = SearchForcingPlan(own, nullptr, 0, nullptr); p != -1) {
      return {{p, ComputerRule::kAggressivePlan}};
    }
    if (int p = SearchForcingPlan(other, nullptr, 0, nullptr); p != -1) {
      return {{p, ComputerRule::kDefensivePlan}};
    }
    std::array<std::uint8_t, 16> flags{};
    int flaggedCount = 0;
    for (int i = 0; i < 16; ++i) {
      // Flags each pole where a ball of the other side would give it a win or a forcing plan. The
      // random draws below then avoid those poles.
      const bool dropped = ScratchDrop(i, other);
      SearchForcingPlan(other, &flags, i, &flaggedCount);
      if (dropped) ScratchLift(i);
    }
    while (flaggedCount < 16) {
      const int r = random.NextRandom() % 16;
      // A flagged pole still uses up a draw. The tests compare the random state afterwards, so the
      // number and order of draws must stay the same.
      if (flags[r] != 0) continue;
      flags[r] = 1;
      ++flaggedCount;
      // A full pole is flagged and counted before its drop fails, so the loop ends once all 16 are
      // used up.
      if (ScratchDrop(r, own)) return {{r, ComputerRule::kTestedRandom}};
    }
  }
  for (;;) {
    const int r = random.NextRandom() % 16;
    if (ScratchDrop(r, own)) return {{r, ComputerRule::kLastResortRandom}};
  }
}

}  // namespace literal
