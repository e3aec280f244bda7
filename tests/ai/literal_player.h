#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ai/computer_rule.h"
#include "ai/random_source.h"
#include "game/board.h"
#include "game/line_scan.h"

// The computer player written out step by step as the rules read: a scratch array of cell
// weights, trial drops and lifts, the fixed-order win test over every line, an explicit plan
// stack. Slow on purpose; it is the reference the fast chooser is held to.
namespace literal {

struct PlanNode {
  std::int32_t candidate = -1;
  std::int32_t blockPole = -1;
  std::int32_t ownPole = -1;
  std::int32_t budget = 0;
  // Only for the failed-position table: a win was found at or below this node.
  bool succeeded = false;
};

// Pushed at the head; the tail is the first node pushed onto the empty stack.
struct PlanStack {
  std::vector<PlanNode> nodes;  // front is the tail, back the head
  bool empty() const { return nodes.empty(); }
  PlanNode& head() { return nodes.back(); }
  PlanNode& tail() { return nodes.front(); }
};

struct WinTestLimitReached {};

struct Counters {
  std::int64_t winTests = 0;
  std::int64_t expansions = 0;  // children pushed
};

class LiteralPlayer {
 public:
  struct Options {
    // Ends a flag-mode search at its first success, unwinding the stack with its lifts.
    bool stopFlagSearchAtFirstSuccess = false;
    // Keeps, within one decision (from one rebuild to the next), the nodes whose subtree was
    // searched without a win, by cells, side and budget, and backtracks at once from a child
    // that matches one of them.
    bool rememberFailedPositions = false;
    // Remembers, within one decision, the answer of the win test for each board it was
    // asked about (the test only reads the cells, and nothing reads the cursor it leaves).
    bool cacheWinTests = false;
    // Remembers, within one decision, the answer of FindWinningPole(weight, 0) for each board
    // (the scan drops and lifts on one pole at a time, so it leaves the cells as it found
    // them, and its answer depends on nothing else).
    bool cacheWinningPoles = false;
    // In FindWinningPole, when no line of the side stands before the trial ball, sums only
    // the lines through the trial ball: no other line changed, so only they can complete.
    bool winTestThroughTrialBall = false;
    // Above this many win tests in one decision the win test throws WinTestLimitReached:
    // lets a test pick, machine-independently, the positions the unpruned search can afford.
    std::int64_t winTestLimit = 0;  // 0: none
  };

  LiteralPlayer() = default;
  explicit LiteralPlayer(Options options) : options_(options) {}

  // Part of the chain: everything below works on the scratch board and stack.
  void RebuildScratchBoard(const Board& board);
  static void SplitPole(int p, int& x, int& y);
  bool ScratchDrop(int p, int weight);
  void ScratchLift(int p);
  static int OpponentWeight(int weight);
  bool ScratchCheckWin(int target);
  int FindWinningPole(int weight, int from);
  int FindBlockingPole(int weight, int from);
  int FindThreatMove(int weight, int from);
  void ClearPlanStack() { stack_.nodes.clear(); }
  // flags and flaggedCount null in plan mode.
  int SearchForcingPlan(int weight, std::array<std::uint8_t, 16>* flags, int pole,
                        int* flaggedCount);

  // The whole decision; nullopt when the board has no empty cell (no draw then).
  std::optional<ComputerDecision> ChooseComputerMove(const Board& board, int player,
                                                     RandomSource& random);

  std::array<std::int32_t, kCellCount>& cells() { return cells_; }
  int emptyCount() const { return emptyCount_; }
  PlanStack& stack() { return stack_; }
  Counters& counters() { return counters_; }

 private:
  int ScanForWinningPole(int weight, int from);
  bool LineThroughCellSums(int x, int y, int z, int target) const;
  void CountWinTest();
  void Backtrack(int weight);
  bool KnownToFail(int weight) const;

  // The cells as two bit masks, of the cells of weight 1 and of weight 5: the scratch board
  // holds no other weights.
  struct NodeKey {
    std::uint64_t light = 0;
    std::uint64_t heavy = 0;
    int weight = 0;
    int budget = 0;
    friend bool operator==(const NodeKey&, const NodeKey&) = default;
  };
  struct NodeKeyHash {
    std::size_t operator()(const NodeKey& key) const;
  };
  NodeKey KeyOf(int weight, int budget) const;

  Options options_;
  std::array<std::int32_t, kCellCount> cells_{};
  int emptyCount_ = 0;
  LineCell lineCursor_;
  PlanStack stack_;
  std::unordered_set<NodeKey, NodeKeyHash> failed_;
  std::unordered_map<NodeKey, bool, NodeKeyHash> winTests_;     // budget unused: 0
  std::unordered_map<NodeKey, int, NodeKeyHash> winningPoles_;  // budget unused: 0
  Counters counters_;
  std::int64_t decisionWinTests_ = 0;
};

}  // namespace literal
