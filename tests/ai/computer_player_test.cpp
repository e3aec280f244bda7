#include "ai/computer_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ai/example_positions.h"
#include "tests/ai/literal_player.h"
#include "tests/support/position.h"

namespace {

using testing_support::PlaceBalls;
using testing_support::PlacePoles;

TEST(RandomSource, FirstValuesAndPoles) {
  RandomSource random;
  const int values[] = {41, 18467, 6334, 26500, 19169};
  const int poles[] = {9, 3, 14, 4, 1};
  for (int i = 0; i < 5; ++i) {
    const int v = random.NextRandom();
    EXPECT_EQ(v, values[i]);
    EXPECT_EQ(v % 16, poles[i]);
  }
}

TEST(ComputerPlayer, FirstMoveAfterStartIsTestedRandomOnPoleNine) {
  ComputerPlayer computer;
  const auto move = computer.ChooseComputerMove(Board{}, 1);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(move->x, 1);
  EXPECT_EQ(move->y, 2);
  EXPECT_EQ(StatusText(move->rule), "Tested Random");
  RandomSource oneDraw;
  oneDraw.NextRandom();
  EXPECT_EQ(computer.random().state(), oneDraw.state());
}

TEST(ComputerPlayer, FullBoardGivesNoMoveAndNoDraw) {
  Board board;
  board.fill(1);
  ComputerPlayer computer;
  EXPECT_FALSE(computer.ChooseComputerMove(board, 2).has_value());
  EXPECT_EQ(computer.random().state(), RandomSource().state());
}

struct ChooserCase {
  const char* name;
  std::vector<testing_support::PlacedBall> balls;  // empty: use moves
  const char* moves;
  int player;
  ComputerDecision want;
};

class ChooserCases : public testing::TestWithParam<ChooserCase> {};

// Each case is decided by the fast chooser and by the literal one, from the start state of
// the random source.
TEST_P(ChooserCases, DecidesByTheFirstRuleThatYieldsAPole) {
  const ChooserCase& c = GetParam();
  Game game;
  if (c.balls.empty()) {
    ASSERT_TRUE(PlacePoles(game, c.moves));
  } else {
    PlaceBalls(game, c.balls);
  }
  ComputerPlayer computer;
  const auto move = computer.ChooseComputerMove(game.board, c.player);
  ASSERT_TRUE(move.has_value());
  EXPECT_EQ(move->x + 4 * move->y, c.want.pole);
  EXPECT_EQ(move->rule, c.want.rule);

  literal::LiteralPlayer reference;
  RandomSource random;
  EXPECT_EQ(reference.ChooseComputerMove(game.board, c.player, random), c.want);
  EXPECT_EQ(random.state(), computer.random().state());
}

using example_positions::kOneThreatPlan;
using example_positions::kTwoThreatPlan;

INSTANTIATE_TEST_SUITE_P(
    Rules, ChooserCases,
    testing::Values(
        // Both sides can complete a row (player one on pole 3, player two on pole 7):
        // winning comes first.
        ChooserCase{"CanWinBeforeHadTo", {}, "041526", 1, {3, ComputerRule::kCanWin}},
        // Only player one can: player two blocks at the lowest such pole.
        ChooserCase{"HadTo", {}, "04152", 2, {3, ComputerRule::kHadTo}},
        ChooserCase{"AggressivePlan", kTwoThreatPlan, "", 1, {0, ComputerRule::kAggressivePlan}},
        ChooserCase{
            "AggressiveOneThreat", kOneThreatPlan, "", 1, {0, ComputerRule::kAggressivePlan}},
        // Player two has no plan; player one's first threat is taken away.
        ChooserCase{"DefensivePlan", kOneThreatPlan, "", 2, {0, ComputerRule::kDefensivePlan}},
        // A won game with the winner to move: the standing line wins on any pole with room.
        ChooserCase{"StandingLine", {}, "0404040", 1, {1, ComputerRule::kCanWin}}),
    [](const testing::TestParamInfo<ChooserCase>& info) { return info.param.name; });

TEST(ComputerPlayer, OneEmptyCellIsLastResortAtItsPole) {
  Board board;
  for (int i = 0; i < kCellCount; ++i) board[i] = (i / 2 + i / 16) % 2 + 1;
  board[CellIndex(2, 1, 3)] = 0;  // pole 6
  ComputerPlayer computer;
  computer.random().set_state(12345);
  literal::LiteralPlayer reference;
  RandomSource random;
  random.set_state(12345);
  const ComputerDecision want{6, ComputerRule::kLastResortRandom};
  EXPECT_EQ(computer.Decide(board, 1), want);
  EXPECT_EQ(reference.ChooseComputerMove(board, 1, random), want);
  EXPECT_EQ(random.state(), computer.random().state());
}

TEST(ComputerPlayer, FullPolesDrawnInTestedRandomAreCountedAndSkipped) {
  // Poles 9 and 3, the first two draws, are full; the third draw, 14, decides.
  Game game;
  ASSERT_TRUE(PlacePoles(game, "99993333"));
  ComputerPlayer computer;
  EXPECT_EQ(computer.Decide(game.board, 1), (ComputerDecision{14, ComputerRule::kTestedRandom}));
  RandomSource threeDraws;
  for (int i = 0; i < 3; ++i) threeDraws.NextRandom();
  EXPECT_EQ(computer.random().state(), threeDraws.state());
}

// Undo after loading a file whose move numbers fall up a pole leaves a ball above a free
// cell; such boards are decided step by step, and the literal chooser agrees there too.
TEST(ComputerPlayer, BoardsWithGapsAreDecidedAsWritten) {
  std::uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
#ifdef QUB_SLOW_BUILD
  constexpr int kBoards = 8;
#else
  constexpr int kBoards = 40;
#endif
  for (int k = 0; k < kBoards; ++k) {
    Game game;
    std::string moves;
    for (int i = 0; i < 36 + k % 8; ++i) moves += "0123456789abcdef"[next() % 16];
    PlacePoles(game, moves);  // stops at a full pole
    Board board = game.board;
    for (int g = 0; g < 3; ++g) board[next() % 64] = 0;  // may open gaps
    for (int player : {1, 2}) {
      ComputerPlayer computer;
      computer.random().set_state(static_cast<std::uint32_t>(k));
      literal::LiteralPlayer reference;
      RandomSource random;
      random.set_state(static_cast<std::uint32_t>(k));
      EXPECT_EQ(computer.Decide(board, player),
                reference.ChooseComputerMove(board, player, random));
      EXPECT_EQ(computer.random().state(), random.state());
    }
  }
}

}  // namespace
