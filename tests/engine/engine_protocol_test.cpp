#include "engine/engine_protocol.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

std::string Answers(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  RunEngineProtocol(in, out);
  return out.str();
}

struct Session {
  const char* name;
  const char* input;
  const char* output;
};

class Sessions : public testing::TestWithParam<Session> {};

TEST_P(Sessions, AnswerExactly) {
  EXPECT_EQ(Answers(GetParam().input), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Protocol, Sessions,
    testing::Values(
        Session{"ReadyAndQuit", "isready\nquit\nisready\n", "readyok\n"},
        Session{"EndOfInputEndsLikeQuit", "isready", "readyok\n"},
        // Blank lines, spaces and a carriage return are no commands.
        Session{"BlankLinesAreIgnored", "\n   \n\t\nisready\r\n\n", "readyok\n"},
        // The first draws of a fresh random source give poles 9, 3 and 14: a game the
        // position continues keeps drawing on.
        Session{"ClassicPlaysAsAFreshProgram",
                "position startpos\ngo level classic\nposition startpos moves 9\n"
                "go level classic\nposition startpos moves 9 3\ngo level classic\n",
                "bestmove 9\nbestmove 3\nbestmove 14\n"},
        // A position that does not continue the game is a new one, with a fresh source.
        Session{"ANewGameStartsTheSourceAfresh",
                "position startpos moves 9\ngo level classic\nposition startpos moves 9\n"
                "go level classic\nposition startpos\ngo level classic\n",
                "bestmove 9\nbestmove 9\nbestmove 9\n"},
        // Red has 0, 4 and 8 on level 0 and wins on 12; blue must block there.
        Session{"EveryLevelWins",
                "position startpos moves 0 1 4 5 8 2\ngo level classic\ngo level strong\n"
                "go level expert\ngo\n",
                "bestmove 12\nbestmove 12\nbestmove 12\nbestmove 12\n"},
        Session{"LevelsBlock",
                "position startpos moves 0 1 4 5 8\ngo level Strong\ngo level EXPERT\n",
                "bestmove 12\nbestmove 12\n"},
        // Pole 0 is full after four balls: the fifth is refused and the position stays.
        Session{"FullPoleIsRefused",
                "position startpos moves 0 1 4 5 8\nposition startpos moves 0 0 0 0 0\ngo\n",
                "error illegal move 0: the pole is full\nbestmove 12\n"},
        Session{"NotAPoleIsRefused",
                "position startpos moves 16\nposition startpos moves 3 x\n"
                "position startpos moves -1\nposition startpos moves 03\ngo level classic\n",
                "error not a pole: 16\nerror not a pole: x\nerror not a pole: -1\n"
                "bestmove 9\n"},
        // Red's column on pole 0 stands after seven moves: no move after it, no move to give.
        Session{"WonBoard",
                "position startpos moves 0 1 0 1 0 1 0\ngo\ngo level classic\n"
                "position startpos moves 0 1 0 1 0 1 0 2\ngo level expert\n",
                "bestmove none\nbestmove none\nerror illegal move 2: the game is won\n"
                "bestmove none\n"},
        // 64 balls and no line: a drawn game.
        Session{"FullBoard",
                "position startpos moves 2 0 0 0 0 1 3 1 1 2 1 2 4 2 5 3 5 3 3 4 4 5 4 5 9 6 9 6 6 "
                "7 6 8 7 8 7 7 8 8 11 9 9 10 15 10 10 11 10 11 11 12 12 13 12 12 13 14 13 15 14 14 "
                "14 15 15 13\ngo level classic\ngo level strong\ngo level expert\n"
                "position startpos moves 2 0 0 0 0 1 3 1 1 2 1 2 4 2 5 3 5 3 3 4 4 5 4 5 9 6 9 6 6 "
                "7 6 8 7 8 7 7 8 8 11 9 9 10 15 10 10 11 10 11 11 12 12 13 12 12 13 14 13 15 14 14 "
                "14 15 15 13 0\n",
                "bestmove none\nbestmove none\nbestmove none\n"
                "error illegal move 0: the pole is full\n"},
        Session{"UnknownLevelAndArguments",
                "position startpos moves 0 1 4 5 8\ngo level master\ngo level\ngo depth 3\n"
                "go level strong now\ngo\n",
                "error unknown level: master\nerror go takes only: level classic|strong|expert\n"
                "error go takes only: level classic|strong|expert\n"
                "error go takes only: level classic|strong|expert\nbestmove 12\n"},
        Session{"UnknownCommands",
                "uci\nGO\nposition\nposition fen x\nposition startpos 0 1\nisready now\n"
                "quit now\nisready\n",
                "error unknown command: uci\nerror unknown command: GO\n"
                "error position must start with startpos\n"
                "error position must start with startpos\nerror unexpected argument: 0\n"
                "error unexpected argument: now\nerror unexpected argument: now\nreadyok\n"}),
    [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

// The program itself, with its standard streams, answers as the function does.
TEST(EngineProtocol, TheProgramSpeaksIt) {
  testing_support::ScratchDir dir;
  const std::string input = (dir / "input.txt").string();
  std::ofstream(input) << "isready\nposition startpos moves 0 1 4 5 8\ngo level expert\n"
                          "position startpos moves 0 0 0 0 0\nfoo\nquit\ngo\n";
  const std::string command = std::string("'") + QUB_ENGINE_PATH + "' < '" + input + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(output,
            "readyok\nbestmove 12\nerror illegal move 0: the pole is full\n"
            "error unknown command: foo\n");
}

}  // namespace
