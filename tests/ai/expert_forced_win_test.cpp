// Expert against an exhaustive search written here: on positions from play where the side to
// move can force a win within nine plies, Expert's move keeps a forced win that is shorter by
// one move, so that played on it wins within the nine plies whatever the other side does.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <unordered_map>

#include "ai/engine.h"
#include "ai/packed_board.h"
#include "tests/ai/position_corpus.h"

namespace {

using packed::Mask;

// Whether a side can force a win within a number of plies, by trying every move. Two rules
// cut the tree without changing an answer: a side that can complete a line does so (a win
// at once is the shortest), and a side facing a win at once plays the block, every other move
// losing at once (two such cells cannot both be blocked). Answers are kept per position and
// plies left, which they depend on alone.
class ExhaustiveSearch {
 public:
  // The mover wins within plies (an odd count: its own moves end the line).
  bool WinsWithin(Mask mover, Mask other, int plies) {
    if (plies < 1) return false;
    const Mask occupied = mover | other;
    const Mask landing = packed::LandingCells(occupied);
    if ((packed::WinningCells(mover) & landing & ~occupied) != 0) return true;
    if (plies < 3) return false;
    const Mask threats = packed::WinningCells(other) & landing & ~occupied;
    if (packed::TwoOrMoreCells(threats)) return false;
    const Key key{mover, other, plies};
    if (auto known = memo_.find(key); known != memo_.end()) return known->second;
    bool wins = false;
    for (Mask rest = threats != 0 ? threats : landing; rest != 0 && !wins; rest &= rest - 1) {
      wins = EveryReplyLoses(other, mover | (rest & -rest), plies - 1);
    }
    memo_.emplace(key, wins);
    return wins;
  }

  // The side to move (defender) loses within plies to the other side, whatever it plays.
  bool EveryReplyLoses(Mask defender, Mask attacker, int plies) {
    const Mask occupied = defender | attacker;
    const Mask landing = packed::LandingCells(occupied);
    if (landing == 0) return false;  // a draw
    if ((packed::WinningCells(defender) & landing & ~occupied) != 0) return false;
    const Mask threats = packed::WinningCells(attacker) & landing & ~occupied;
    if (packed::TwoOrMoreCells(threats)) return true;
    for (Mask rest = threats != 0 ? threats : landing; rest != 0; rest &= rest - 1) {
      if (!WinsWithin(attacker, defender | (rest & -rest), plies - 1)) return false;
    }
    return true;
  }

 private:
  struct Key {
    Mask mover;
    Mask other;
    int plies;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return static_cast<std::size_t>((k.mover * 0x9E37'79B9'7F4A'7C15ull) ^
                                      (k.other * 0xC2B2'AE3D'27D4'EB4Full) ^
                                      static_cast<std::uint64_t>(k.plies));
    }
  };
  std::unordered_map<Key, bool, KeyHash> memo_;
};

TEST(ExpertForcedWins, WinsEveryForcedWinWithinNinePlies) {
  constexpr int kPositions = 150;
  std::array<int, 10> byLength{};
  int found = 0;
  for (const CorpusPosition& c : MakePositionCorpus(20000, 909)) {
    if (found == kPositions) break;
    if (c.balls < 10 || c.balls % 3 != 0) continue;
    const std::array<Mask, 2> side = packed::SideMasks(c.board);
    if (packed::HasLine(side[0]) || packed::HasLine(side[1])) continue;
    const Mask mover = side[c.sideToMove - 1];
    const Mask other = side[2 - c.sideToMove];
    ExhaustiveSearch exhaustive;
    // Wins in one are the forced moves' tests; the shortest win from three plies on.
    int length = 0;
    if (exhaustive.WinsWithin(mover, other, 1)) continue;
    for (int plies = 3; plies <= 9 && length == 0; plies += 2) {
      if (exhaustive.WinsWithin(mover, other, plies)) length = plies;
    }
    if (length == 0) continue;
    ++found;
    ++byLength[length];
    const std::optional<SearchResult> expert =
        SearchEngineMove(c.board, c.sideToMove, EngineLevel::kExpert);
    ASSERT_TRUE(expert.has_value());
    const int pole = expert->pole;
    const Mask ball = packed::LandingCells(mover | other) & packed::PoleMask(pole);
    ASSERT_NE(ball, Mask{0});
    EXPECT_TRUE(exhaustive.EveryReplyLoses(other, mover | ball, length - 1))
        << "a win in " << length << " plies, Expert played pole " << pole << " at " << c.balls
        << " balls, its score " << expert->score << " at depth " << expert->depth;
  }
  EXPECT_EQ(found, kPositions);
  EXPECT_GT(byLength[7] + byLength[9], 0) << "long wins among the positions";
  for (int plies = 3; plies <= 9; plies += 2) {
    std::printf("forced wins in %d plies: %d\n", plies, byLength[plies]);
  }
}

}  // namespace
