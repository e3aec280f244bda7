// The fast chooser against the literal one: same pole, same rule and the same state of the
// random source afterwards, on positions from every stage of the game. Each position is
// decided for one side, the side to move on even positions and the other on odd ones, so
// both sides are held to it at every stage; QUB_AGREEMENT_BOTH_SIDES decides every position
// for both (twice the time). The adversarial corpus, the positions that need the most
// plan-search work, is decided for both sides of every position.
#include <gtest/gtest.h>

#include <string>

#include "ai/computer_player.h"
#include "tests/ai/adversarial_corpus.h"
#include "tests/ai/literal_player.h"
#include "tests/ai/position_corpus.h"

namespace {

#ifndef QUB_AGREEMENT_POSITIONS
#define QUB_AGREEMENT_POSITIONS 10000
#endif
constexpr int kPositions = QUB_AGREEMENT_POSITIONS;
constexpr int kShards = 24;
// Sanitizer and debug builds take every such adversarial position only.
#ifndef QUB_ADVERSARIAL_STRIDE
#define QUB_ADVERSARIAL_STRIDE 1
#endif
constexpr int kAdversarialStride = QUB_ADVERSARIAL_STRIDE;
#ifdef QUB_AGREEMENT_BOTH_SIDES
constexpr bool kBothSides = true;
#else
constexpr bool kBothSides = false;
#endif

const std::vector<CorpusPosition>& Corpus() {
  static const std::vector<CorpusPosition> corpus = MakePositionCorpus(kPositions, 2024);
  return corpus;
}

// The fast chooser and the reference decide board for player from the same random state.
void ExpectSameDecision(ComputerPlayer& fast, literal::LiteralPlayer& reference, const Board& board,
                        int player, std::uint32_t randomState) {
  const std::string where = "board " + CellString(board) + " player " + std::to_string(player) +
                            " random state " + std::to_string(randomState);
  fast.random().set_state(randomState);
  RandomSource referenceRandom;
  referenceRandom.set_state(randomState);
  const auto got = fast.Decide(board, player);
  const auto want = reference.ChooseComputerMove(board, player, referenceRandom);
  ASSERT_TRUE(got.has_value()) << where;
  ASSERT_TRUE(want.has_value()) << where;
  ASSERT_EQ(got->pole, want->pole) << where;
  ASSERT_EQ(got->rule, want->rule) << where;
  ASSERT_EQ(fast.random().state(), referenceRandom.state()) << where;
}

literal::LiteralPlayer Reference() {
  return literal::LiteralPlayer(
      literal::LiteralPlayer::Options{.stopFlagSearchAtFirstSuccess = true,
                                      .rememberFailedPositions = true,
                                      .cacheWinTests = true,
                                      .cacheWinningPoles = true,
                                      .winTestThroughTrialBall = true});
}

class AgreementShard : public testing::TestWithParam<int> {};

TEST_P(AgreementShard, FastChooserDecidesAsTheLiteralOne) {
  ComputerPlayer fast;
  literal::LiteralPlayer reference = Reference();
  const auto& corpus = Corpus();
  for (std::size_t i = GetParam(); i < corpus.size(); i += kShards) {
    const int firstSide = i % 2 == 0 ? corpus[i].sideToMove : 3 - corpus[i].sideToMove;
    for (int player : {firstSide, 3 - firstSide}) {
      if (player != firstSide && !kBothSides) break;
      ExpectSameDecision(fast, reference, corpus[i].board, player, corpus[i].randomState);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// The adversarial corpus, in the same shards, each position for both sides and from a random
// state that differs from position to position.
TEST_P(AgreementShard, FastChooserDecidesAsTheLiteralOneOnAdversarialPositions) {
  static const std::vector<AdversarialPosition> corpus = LoadCommittedAdversarialCorpus();
  ComputerPlayer fast;
  literal::LiteralPlayer reference = Reference();
  for (std::size_t i = GetParam(); i < corpus.size(); i += kShards * kAdversarialStride) {
    for (int player : {corpus[i].sideToMove, 3 - corpus[i].sideToMove}) {
      ExpectSameDecision(fast, reference, corpus[i].board, player,
                         static_cast<std::uint32_t>(1 + 7919 * i));
      if (testing::Test::HasFatalFailure()) return;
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
