// The search levels: the board's symmetries and the table keyed on them, the forced moves
// (win, block, never hand over a win), the levels' names, the game-over answers, and that a
// decision depends on nothing searched before it.
#include "ai/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "ai/board_symmetry.h"
#include "ai/packed_board.h"
#include "ai/symmetric_table.h"
#include "tests/ai/position_corpus.h"
#include "tests/support/position.h"

namespace {

using packed::Mask;
using testing_support::PlacePoles;

struct Position {
  Board board{};
  int player = 1;
};

Position FromPoles(const std::string& moves) {
  Game game;
  EXPECT_TRUE(PlacePoles(game, moves)) << moves;
  return Position{game.board, game.state.currentPlayer};
}

Mask LandingOnPole(const Board& board, int pole) {
  const std::array<Mask, 2> side = packed::SideMasks(board);
  return packed::LandingCells(side[0] | side[1]) & packed::PoleMask(pole);
}

bool CompletesLine(const Board& board, int player, int pole) {
  return packed::HasLine(packed::SideMasks(board)[player - 1] | LandingOnPole(board, pole));
}

// Whether the other side can complete a line at once after player's ball on pole.
bool HandsOverWin(const Board& board, int player, int pole) {
  const std::array<Mask, 2> side = packed::SideMasks(board);
  const Mask ball = LandingOnPole(board, pole);
  const Mask occupied = side[0] | side[1] | ball;
  const Mask wins = packed::WinningCells(side[2 - player]) & ~occupied;
  return (wins & packed::LandingCells(occupied)) != 0;
}

std::optional<int> Choose(const Position& p, EngineLevel level) {
  ComputerPlayer classic;
  return ChooseEngineMove(p.board, p.player, level, classic);
}

TEST(BoardSymmetry, TheEightMapsKeepLinesAndLevels) {
  const std::set<Mask> lines(packed::kLines.begin(), packed::kLines.end());
  for (int s = 0; s < packed::kSymmetryCount; ++s) {
    for (Mask line : packed::kLines) {
      EXPECT_TRUE(lines.count(packed::ApplySymmetry(s, line))) << "symmetry " << s;
    }
    for (int z = 0; z < kLevels; ++z) {
      EXPECT_EQ(packed::ApplySymmetry(s, packed::kLevel0 << z), packed::kLevel0 << z);
    }
    for (int p = 0; p < kPoleCount; ++p) {
      EXPECT_EQ(packed::kInverseSymmetryPole[s][packed::SymmetryPole(s, p)], p);
    }
  }
}

// Every map that keeps each level in place and permutes x and y values (with or without
// trading the axes) is tried: only the eight of the square keep every line a line.
TEST(BoardSymmetry, NoOtherMapKeepsLinesAndGravity) {
  const std::set<Mask> lines(packed::kLines.begin(), packed::kLines.end());
  std::array<int, 4> vx{0, 1, 2, 3};
  std::set<std::vector<int>> found;
  do {
    std::array<int, 4> vy{0, 1, 2, 3};
    do {
      for (bool swap : {false, true}) {
        std::vector<int> image(kCellCount);
        for (int x = 0; x < 4; ++x) {
          for (int y = 0; y < 4; ++y) {
            for (int z = 0; z < 4; ++z) {
              image[CellIndex(x, y, z)] =
                  swap ? CellIndex(vy[y], vx[x], z) : CellIndex(vx[x], vy[y], z);
            }
          }
        }
        const bool keeps = std::all_of(packed::kLines.begin(), packed::kLines.end(), [&](Mask l) {
          Mask mapped = 0;
          for (int c = 0; c < kCellCount; ++c) {
            if ((l >> c) & 1) mapped |= Mask{1} << image[c];
          }
          return lines.count(mapped) == 1;
        });
        if (keeps) found.insert(image);
      }
    } while (std::next_permutation(vy.begin(), vy.end()));
  } while (std::next_permutation(vx.begin(), vx.end()));

  std::set<std::vector<int>> ours;
  for (int s = 0; s < packed::kSymmetryCount; ++s) {
    std::vector<int> image(kCellCount);
    for (int c = 0; c < kCellCount; ++c) {
      image[c] = std::countr_zero(packed::ApplySymmetry(s, Mask{1} << c));
    }
    ours.insert(image);
  }
  EXPECT_EQ(found, ours);
}

// A position stored once is found from each of its images, with the best pole turned into
// the image's frame; its win scores are kept as distances from the position.
TEST(SymmetricTable, FindsEveryImageWithItsPoleTurned) {
  const Position p = FromPoles("0159a3");
  const std::array<Mask, 2> side = packed::SideMasks(p.board);
  SymmetricTable table(10);
  const int pole = 6;
  table.Store(SymmetricTable::KeyOf(side[0], side[1]), 3, kSearchWin - 7, 5, SymmetricTable::kLower,
              pole);
  for (int s = 0; s < packed::kSymmetryCount; ++s) {
    const Mask mover = packed::ApplySymmetry(s, side[0]);
    const Mask other = packed::ApplySymmetry(s, side[1]);
    const SymmetricTable::Probe probe = table.Find(SymmetricTable::KeyOf(mover, other), 5);
    ASSERT_TRUE(probe.found) << "symmetry " << s;
    EXPECT_EQ(probe.pole, packed::SymmetryPole(s, pole)) << "symmetry " << s;
    EXPECT_EQ(probe.score, kSearchWin - 9);
    EXPECT_EQ(probe.depth, 5);
    EXPECT_EQ(probe.bound, SymmetricTable::kLower);
  }
  // The colours swapped are another position.
  EXPECT_FALSE(table.Find(SymmetricTable::KeyOf(side[1], side[0]), 3).found);
}

TEST(EngineLevel, NamesReadBackInAnyCase) {
  for (EngineLevel level : kEngineLevels) {
    EXPECT_EQ(LevelFromName(LevelName(level)), level);
  }
  EXPECT_EQ(LevelName(EngineLevel::kClassic), "Classic");
  EXPECT_EQ(LevelFromName("expert"), EngineLevel::kExpert);
  EXPECT_EQ(LevelFromName("STRONG"), EngineLevel::kStrong);
  EXPECT_EQ(LevelFromName("Strongest"), std::nullopt);
  EXPECT_EQ(LevelFromName(""), std::nullopt);
}

constexpr EngineLevel kSearchLevels[] = {EngineLevel::kStrong, EngineLevel::kExpert};

// Positions as hex poles played; the side to move has a line to complete.
TEST(EngineForcedMoves, NeverMissesAWinInOne) {
  const char* const cases[] = {
      "041526",       // row of three on level 0, the other side threatens too
      "010101",       // pole 0 three high
      "0152a6",       // the diagonal 0, 5, a, f of level 0 lacks f
      "0123456789a",  // a win at level 0 of pole 11, blue to move
  };
  for (const char* moves : cases) {
    const Position p = FromPoles(moves);
    for (EngineLevel level : kSearchLevels) {
      const std::optional<int> pole = Choose(p, level);
      ASSERT_TRUE(pole.has_value()) << moves;
      EXPECT_TRUE(CompletesLine(p.board, p.player, *pole)) << moves << " " << LevelName(level);
    }
  }
}

// The other side has one line to complete and the mover none: the block, even when it is
// hopeless (the cell above it wins for the other side too).
TEST(EngineForcedMoves, BlocksASingleThreat) {
  const struct {
    const char* moves;
    int block;
  } cases[] = {{"04152", 3}, {"01010", 0}, {"0d4e8", 12}};
  for (const auto& c : cases) {
    const Position p = FromPoles(c.moves);
    for (EngineLevel level : kSearchLevels) {
      EXPECT_EQ(Choose(p, level), c.block) << c.moves << " " << LevelName(level);
    }
  }
}

// Positions from games where the rule-based player's defensive-plan rule hands the other side
// a win at once although some move does not: the search levels never do.
TEST(EngineForcedMoves, NeverHandsOverAWinThatCanBeAvoided) {
  const char* const cases[] = {"09a3bec1bca47695d", "19331e20545c86ce30ab112",
                               "9b30e64f16cee9285db4bc308c0b628fd6", "9031e64210c46ce72888"};
  for (const char* moves : cases) {
    const Position p = FromPoles(moves);
    const std::optional<int> classic = Choose(p, EngineLevel::kClassic);
    ASSERT_TRUE(classic.has_value());
    EXPECT_TRUE(HandsOverWin(p.board, p.player, *classic)) << moves;
    for (EngineLevel level : kSearchLevels) {
      const std::optional<int> pole = Choose(p, level);
      ASSERT_TRUE(pole.has_value());
      EXPECT_FALSE(HandsOverWin(p.board, p.player, *pole)) << moves << " " << LevelName(level);
    }
  }
}

// On positions from play at every stage, Strong wins when it can, else blocks a single threat,
// and hands over a win only when every move does.
TEST(EngineForcedMoves, StrongKeepsTheForcedMovesOnPositionsFromPlay) {
  int checked = 0;
  for (const CorpusPosition& c : MakePositionCorpus(3000, 29)) {
    if (c.balls < 8 || c.balls % 7 != 0) continue;  // mostly the middle and end of games
    const std::array<Mask, 2> side = packed::SideMasks(c.board);
    if (packed::HasLine(side[0]) || packed::HasLine(side[1])) continue;
    const Position p{c.board, c.sideToMove};
    const std::optional<int> pole = Choose(p, EngineLevel::kStrong);
    ASSERT_TRUE(pole.has_value());
    ASSERT_NE(LandingOnPole(p.board, *pole), Mask{0});
    ++checked;
    bool canWin = false;
    bool canAvoid = false;
    std::vector<int> blocks;
    for (int q = 0; q < kPoleCount; ++q) {
      if (LandingOnPole(p.board, q) == 0) continue;
      canWin = canWin || CompletesLine(p.board, p.player, q);
      canAvoid = canAvoid || !HandsOverWin(p.board, p.player, q);
      if (CompletesLine(p.board, 3 - p.player, q)) blocks.push_back(q);
    }
    if (canWin) {
      EXPECT_TRUE(CompletesLine(p.board, p.player, *pole));
    } else if (blocks.size() == 1) {
      EXPECT_EQ(*pole, blocks[0]);
    } else if (canAvoid) {
      EXPECT_FALSE(HandsOverWin(p.board, p.player, *pole));
    }
  }
  EXPECT_GT(checked, 100);
}

TEST(EngineLevels, GameOverGivesNoMoveAtAnyLevel) {
  Board full;
  for (int i = 0; i < kCellCount; ++i) full[i] = (i / 2 + i / 16) % 2 + 1;
  const Position won = FromPoles("0404040");  // a line stands; the winner would move
  for (EngineLevel level : kEngineLevels) {
    ComputerPlayer classic;
    EXPECT_EQ(ChooseEngineMove(full, 1, level, classic), std::nullopt);
    EXPECT_EQ(ChooseEngineMove(won.board, 2, level, classic), std::nullopt);
    EXPECT_EQ(classic.random().state(), RandomSource().state()) << "no number drawn";
  }
}

// Classic is the rule-based player on the caller's random source; the search levels leave it
// alone.
TEST(EngineLevels, ClassicIsTheRuleBasedPlayerOnTheCallersSource) {
  const Position p = FromPoles("5a");
  ComputerPlayer viaLevel;
  ComputerPlayer direct;
  for (std::uint32_t state : {1u, 77u, 123456u}) {
    viaLevel.random().set_state(state);
    direct.random().set_state(state);
    EXPECT_EQ(ChooseEngineMove(p.board, p.player, EngineLevel::kClassic, viaLevel),
              direct.Decide(p.board, p.player)->pole);
    EXPECT_EQ(viaLevel.random().state(), direct.random().state());
    const std::uint32_t before = viaLevel.random().state();
    ChooseEngineMove(p.board, p.player, EngineLevel::kStrong, viaLevel);
    EXPECT_EQ(viaLevel.random().state(), before);
  }
}

// A decision is the same whatever was decided before it, and repeats exactly.
TEST(EngineLevels, ADecisionDependsOnThePositionAlone) {
  const Position a = FromPoles("05af");
  const Position b = FromPoles("3c6930");
  for (EngineLevel level : kSearchLevels) {
    const std::optional<SearchResult> first = SearchEngineMove(a.board, a.player, level);
    ASSERT_TRUE(first.has_value());
    SearchEngineMove(b.board, b.player, EngineLevel::kExpert);
    SearchEngineMove(b.board, b.player, EngineLevel::kStrong);
    const std::optional<SearchResult> again = SearchEngineMove(a.board, a.player, level);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->pole, first->pole);
    EXPECT_EQ(again->score, first->score);
    EXPECT_EQ(again->depth, first->depth);
    EXPECT_EQ(again->nodes, first->nodes);
    EXPECT_LE(first->nodes, LimitsOf(level).nodes + 1);
  }
}

// A hand-made save can leave a ball over an empty cell, which the search's packed board cannot
// hold; the search levels settle the balls and still answer a pole that has room.
TEST(EngineLevels, BoardWithAGapGetsAPoleWithRoom) {
  Position p = FromPoles("0101232310103232");  // poles 0 to 3 full
  p.board[CellIndex(2, 1, 3)] = 2;             // pole 6: a ball over three empty cells
  p.board[CellIndex(1, 1, 1)] = 1;             // pole 5: one over one
  for (EngineLevel level : kSearchLevels) {
    const std::optional<int> pole = Choose(p, level);
    ASSERT_TRUE(pole.has_value());
    EXPECT_GE(*pole, 4) << LevelName(level);
  }
}

}  // namespace
