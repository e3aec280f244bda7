// The golden computer-versus-computer game of the qub-headless transcripts, played again
// here by the step-by-step reference player: every rule in the titles and the final position
// must be the ones the reference gives, so the transcript pins behaviour that was checked, not
// merely recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "tests/ai/literal_player.h"

namespace {

struct GoldenGame {
  int keyPresses = 0;
  std::vector<std::string> titles;
  std::vector<std::string> messages;
  std::string board;
  std::string player;
  std::string gameOver;
};

GoldenGame ReadGoldenGame(const std::string& path) {
  std::ifstream file(path);
  GoldenGame golden;
  std::string section;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("== ")) {
      section = line.substr(3);
    } else if (section == "script" && line == "key A") {
      ++golden.keyPresses;
    } else if (section == "stdout") {
      auto rest = [&](std::string_view word) { return line.substr(word.size()); };
      if (line.starts_with("title ")) golden.titles.push_back(rest("title "));
      if (line.starts_with("message ")) golden.messages.push_back(rest("message "));
      if (line.starts_with("board ")) golden.board = rest("board ");
      if (line.starts_with("player ")) golden.player = rest("player ");
      if (line.starts_with("gameover ")) golden.gameOver = rest("gameover ");
    }
  }
  return golden;
}

TEST(ComputerGame, GoldenTranscriptIsTheReferencePlayersGame) {
  const GoldenGame golden = ReadGoldenGame(QUB_TRANSCRIPT_DIR "/computer_game.txt");
  ASSERT_GT(golden.keyPresses, 0);
  ASSERT_EQ(golden.titles.size(), static_cast<std::size_t>(golden.keyPresses));
  ASSERT_EQ(golden.messages, std::vector<std::string>{"The Game Has been won"});

  // The prunings are checked against the unpruned reference in the plan search tests.
  literal::LiteralPlayer reference(
      literal::LiteralPlayer::Options{.stopFlagSearchAtFirstSuccess = true,
                                      .rememberFailedPositions = true,
                                      .cacheWinTests = true});
  RandomSource random;
  Game game;
  std::vector<std::string> titles;
  for (int press = 0; press < golden.keyPresses && !game.state.gameOver; ++press) {
    const auto decision =
        reference.ChooseComputerMove(game.board, game.state.currentPlayer, random);
    ASSERT_TRUE(decision.has_value());
    titles.emplace_back(StatusText(decision->rule));
    ASSERT_TRUE(game.DropBall(decision->pole % 4, decision->pole / 4, game.state.currentPlayer));
    if (game.CheckWin(WinTarget(game.state.currentPlayer))) {
      game.state.gameOver = true;
    } else {
      game.NextPlayer();
    }
  }
  EXPECT_EQ(titles, golden.titles);
  EXPECT_TRUE(game.state.gameOver);
  std::string board;
  for (int cell : game.board) board += static_cast<char>('0' + cell);
  EXPECT_EQ(board, golden.board);
  EXPECT_EQ(std::to_string(game.state.currentPlayer), golden.player);
  EXPECT_EQ(golden.gameOver, "1");
}

}  // namespace
