// The fast chooser against the literal one: same pole, same rule and the same state of the
// random source afterwards, on positions from every stage of the game. Each position is
// decided for one side, the side to move on even positions and the other on odd ones, so
// both sides are held to it at every stage; QUB_AGREEMENT_BOTH_SIDES decides every position
// for both (twice the time).
#include <gtest/gtest.h>

#include <string>

#include "ai/computer_player.h"
#include "literal_player.h"
#include "position_corpus.h"

namespace {

#ifndef QUB_AGREEMENT_POSITIONS
#define QUB_AGREEMENT_POSITIONS 10000
#endif
constexpr int kPositions = QUB_AGREEMENT_POSITIONS;
constexpr int kShards = 24;
#ifdef QUB_AGREEMENT_BOTH_SIDES
constexpr bool kBothSides = true;
#else
constexpr bool kBothSides = false;
#endif

const std::vector<CorpusPosition>& Corpus() {
  static const std::vector<CorpusPosition> corpus = MakePositionCorpus(kPositions, 2024);
  return corpus;
}

std::string Describe(const CorpusPosition& position, int player) {
  std::string cells;
  for (int c : position.board) cells += static_cast<char>('0' + c);
  return "board " + cells + " player " + std::to_string(player) + " random state " +
         std::to_string(position.randomState);
}

class AgreementShard : public testing::TestWithParam<int> {};

TEST_P(AgreementShard, FastChooserDecidesAsTheLiteralOne) {
  ComputerPlayer fast;
  literal::LiteralPlayer reference(
      literal::LiteralPlayer::Options{.stopFlagSearchAtFirstSuccess = true,
                                      .rememberFailedPositions = true,
                                      .cacheWinTests = true});
  const auto& corpus = Corpus();
  for (std::size_t i = GetParam(); i < corpus.size(); i += kShards) {
    const int firstSide = i % 2 == 0 ? corpus[i].sideToMove : 3 - corpus[i].sideToMove;
    for (int player : {firstSide, 3 - firstSide}) {
      if (player != firstSide && !kBothSides) break;
      fast.random().set_state(corpus[i].randomState);
      RandomSource referenceRandom;
      referenceRandom.set_state(corpus[i].randomState);
      const auto got = fast.Decide(corpus[i].board, player);
      const auto want = reference.ChooseComputerMove(corpus[i].board, player, referenceRandom);
      ASSERT_TRUE(got.has_value()) << Describe(corpus[i], player);
      ASSERT_TRUE(want.has_value()) << Describe(corpus[i], player);
      ASSERT_EQ(got->pole, want->pole) << Describe(corpus[i], player);
      ASSERT_EQ(got->rule, want->rule) << Describe(corpus[i], player);
      ASSERT_EQ(fast.random().state(), referenceRandom.state()) << Describe(corpus[i], player);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AgreementShard, testing::Range(0, kShards));

TEST(AgreementCorpus, CoversEveryStageAndBothKindsOfEnding) {
  const auto& corpus = Corpus();
  ASSERT_EQ(static_cast<int>(corpus.size()), kPositions);
  std::array<int, 4> byQuarter{};
  for (const CorpusPosition& p : corpus) byQuarter[std::min(p.balls, 63) / 16] += 1;
  for (int quarter : byQuarter) EXPECT_GT(quarter, kPositions / 40);
}

}  // namespace
