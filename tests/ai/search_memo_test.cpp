#include "ai/search_memo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

using packed::Mask;

struct Stored {
  int side;
  Mask mover;
  Mask other;
  bool outcome;
};

// Distinct gapless positions with random heights and colours, each with a random outcome.
std::vector<Stored> RandomPositions(int count, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::set<std::tuple<int, Mask, Mask>> seen;
  std::vector<Stored> positions;
  while (static_cast<int>(positions.size()) < count) {
    Mask mover = 0;
    Mask other = 0;
    for (int pole = 0; pole < kPoleCount; ++pole) {
      const int height = static_cast<int>(random() % 5);
      for (int z = 0; z < height; ++z) {
        const Mask cell = Mask{1} << (packed::PoleShift(pole) + z);
        (random() % 2 == 0 ? mover : other) |= cell;
      }
    }
    const int side = static_cast<int>(random() % 2);
    if (seen.insert({side, mover, other}).second) {
      positions.push_back(Stored{side, mover, other, random() % 2 == 0});
    }
  }
  return positions;
}

// A lossy table may forget, but never answers with another position's outcome; and with a
// third of its entries in use it keeps nearly all of them (a slot keeps its last two).
TEST(SearchMemo, AnswersOnlyWithTheStoredOutcomeAndKeepsAlmostAllAtLowLoad) {
  for (const int count : {20000, 200000}) {
    SearchMemo memo;
    memo.StartDecision();
    const std::vector<Stored> positions = RandomPositions(count, 7);
    for (const Stored& p : positions) memo.Store(p.side, p.mover, p.other, p.outcome);
    int kept = 0;
    for (const Stored& p : positions) {
      const std::optional<bool> found = memo.Find(p.side, p.mover, p.other);
      if (!found) continue;
      ++kept;
      EXPECT_EQ(*found, p.outcome);
    }
    const Stored& last = positions.back();
    EXPECT_EQ(memo.Find(last.side, last.mover, last.other), last.outcome);
    if (count == 20000) {
      EXPECT_GT(kept, count * 92 / 100);  // about 95 %; one entry a slot would keep 85 %
    }
  }
}

TEST(SearchMemo, SidesAreApartTheNewerOutcomeWinsAndEveryDecisionStartsEmpty) {
  SearchMemo memo;
  memo.StartDecision();
  const Mask mover = packed::CellBit(0, 0, 0) | packed::CellBit(2, 1, 0);
  const Mask other = packed::CellBit(0, 0, 1);
  memo.Store(0, mover, other, true);
  EXPECT_EQ(memo.Find(0, mover, other), true);
  EXPECT_EQ(memo.Find(1, mover, other), std::nullopt);
  EXPECT_EQ(memo.Find(0, other, mover), std::nullopt);  // the same cells, colours swapped

  memo.Store(0, mover, other, false);
  EXPECT_EQ(memo.Find(0, mover, other), false);

  memo.StartDecision();
  EXPECT_EQ(memo.Find(0, mover, other), std::nullopt);

  // The stamp wraps after 16,383 decisions; an entry of the first must not come back.
  memo.Store(1, mover, other, true);
  for (int i = 0; i < (1 << 14); ++i) memo.StartDecision();
  EXPECT_EQ(memo.Find(1, mover, other), std::nullopt);
}

}  // namespace
