#include "ai/step_by_step_chooser.h"

#include <array>
#include <bit>
#include <cassert>
#include <vector>

#include "ai/packed_board.h"

using packed::Mask;

namespace {

struct PlanNode {
  int candidate = -1;
  int blockPole = -1;
  int ownPole = -1;
  int budget = 0;
};

// The scratch board as two masks (side 0 weight 1, side 1 weight 5) with the literal drop,
// lift and every-line win test, and the searches built on them.
class StepByStepScratch {
 public:
  explicit StepByStepScratch(const Board& board)
      : side_(packed::SideMasks(board)),
        emptyCount_(kCellCount - std::popcount(side_[0] | side_[1])) {}

  int emptyCount() const { return emptyCount_; }

  bool Drop(int pole, int side) {
    const int shift = packed::PoleShift(pole);
    const unsigned nibble = static_cast<unsigned>(((side_[0] | side_[1]) >> shift) & 0xF);
    if (nibble == 0xF) return false;
    side_[side] |= Mask{1} << (shift + std::countr_one(nibble));
    return true;
  }

  // Clears the cell below the lowest free level, whoever owns it.
  void Lift(int pole) {
    const int shift = packed::PoleShift(pole);
    const unsigned nibble = static_cast<unsigned>(((side_[0] | side_[1]) >> shift) & 0xF);
    const int free = std::countr_one(nibble);
    if (free == 0) return;
    const Mask cell = Mask{1} << (shift + free - 1);
    side_[0] &= ~cell;
    side_[1] &= ~cell;
  }

  int FindWinningPole(int side, int from) {
    for (int p = from; p < kPoleCount; ++p) {
      if (!Drop(p, side)) continue;
      const bool won = packed::HasLine(side_[side]);
      Lift(p);
      if (won) return p;
    }
    return -1;
  }

  int FindThreatMove(int side, int from) {
    for (int p = from; p < kPoleCount; ++p) {
      if (!Drop(p, side)) continue;
      const bool threat = FindWinningPole(1 - side, 0) == -1 && FindWinningPole(side, 0) != -1;
      Lift(p);
      if (threat) return p;
    }
    return -1;
  }

  // The stack persists between the searches of one decision, as a plan-mode win at the root
  // leaves its root node behind; the front node is the tail.
  int SearchForcingPlan(int side, std::array<bool, kPoleCount>* flags, int pole,
                        int* flaggedCount) {
    const int other = 1 - side;
    stack_.push_back(PlanNode{-1, -1, -1, emptyCount_});
    while (!stack_.empty()) {
      PlanNode& node = stack_.back();
      bool backtrack = false;
      if (FindWinningPole(side, 0) != -1) {
        if (flags == nullptr) return stack_.front().candidate;
        if (!(*flags)[pole]) {
          (*flags)[pole] = true;
          ++*flaggedCount;
        }
        backtrack = true;
      } else if (node.budget <= 1) {
        backtrack = true;
      } else {
        const int p = FindThreatMove(side, node.candidate + 1);
        if (p == -1) {
          backtrack = true;
        } else {
          node.candidate = p;
          Drop(p, side);
          const int q = FindWinningPole(side, 0);
          // A threat leaves the mover a win, but on a gapped pole the lifts of that test can
          // have moved balls; with nothing to block, the block is simply not played.
          if (q != -1) Drop(q, other);
          stack_.push_back(PlanNode{-1, q, p, node.budget - 2});
        }
      }
      if (backtrack) {
        if (node.ownPole != -1) {
          if (node.blockPole != -1) Lift(node.blockPole);
          Lift(node.ownPole);
        }
        stack_.pop_back();
      }
    }
    return -1;
  }

 private:
  std::array<Mask, 2> side_{};
  int emptyCount_ = 0;
  std::vector<PlanNode> stack_;
};

}  // namespace

std::optional<ComputerDecision> ChooseStepByStep(const Board& board, int player,
                                                 RandomSource& random) {
  StepByStepScratch scratch(board);
  if (scratch.emptyCount() == 0) return std::nullopt;
  const int own = player - 1;
  const int other = 1 - own;
  if (scratch.emptyCount() >= 2) {
    if (int p = scratch.FindWinningPole(own, 0); p != -1) return {{p, ComputerRule::kCanWin}};
    if (int p = scratch.FindWinningPole(other, 0); p != -1) return {{p, ComputerRule::kHadTo}};
    if (int p = scratch.SearchForcingPlan(own, nullptr, 0, nullptr); p != -1) {
      return {{p, ComputerRule::kAggressivePlan}};
    }
    if (int p = scratch.SearchForcingPlan(other, nullptr, 0, nullptr); p != -1) {
      return {{p, ComputerRule::kDefensivePlan}};
    }
    std::array<bool, kPoleCount> flags{};
    int flaggedCount = 0;
    for (int i = 0; i < kPoleCount; ++i) {
      const bool dropped = scratch.Drop(i, other);
      scratch.SearchForcingPlan(other, &flags, i, &flaggedCount);
      if (dropped) scratch.Lift(i);
    }
    while (flaggedCount < kPoleCount) {
      const int r = random.NextRandom() % kPoleCount;
      if (flags[r]) continue;
      flags[r] = true;
      ++flaggedCount;
      if (scratch.Drop(r, own)) return {{r, ComputerRule::kTestedRandom}};
    }
  }
  for (;;) {
    const int r = random.NextRandom() % kPoleCount;
    if (scratch.Drop(r, own)) return {{r, ComputerRule::kLastResortRandom}};
  }
}
