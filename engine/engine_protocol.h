#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/computer_player.h"
#include "ai/engine_level.h"
#include "game/board.h"

// The engine protocol of qub-engine: one command a line on standard input, its answer on
// standard output.
//
//   position startpos [moves P1 P2 ...]   P a pole, 0 to 15 (x + 4 y); each ball falls
//   go [level classic|strong|expert]      -> bestmove P, or bestmove none when the game is over
//   isready                               -> readyok
//   quit
//
// A position with an illegal move (not a pole, a full pole, a move after a win), an unknown
// command, level or argument answer one line starting "error" and change nothing. Blank lines
// are ignored. go without a level plays Strong.
//
// Classic is the rule-based player with the random source of a fresh program: a position that
// continues the last one by further moves (a game going on) keeps the source where the last
// decision left it, as one run of the program does while key A plays a side; any other
// position is a new game and starts the source afresh. go itself plays nothing, so a second go
// on the same position draws on from where the first one stopped.
class EngineSession {
 public:
  EngineSession();

  // The answer lines to one line of input; none for a blank line or quit.
  std::vector<std::string> Handle(std::string_view line);
  bool quitting() const { return quitting_; }

 private:
  std::vector<std::string> SetPosition(const std::vector<std::string_view>& words);
  std::vector<std::string> Go(const std::vector<std::string_view>& words);

  std::vector<int> moves_;
  Board board_{};
  int sideToMove_ = 1;
  ComputerPlayer classic_;
  bool quitting_ = false;
};

// Answers the lines of in on out until quit or the end of in; every answer is flushed.
void RunEngineProtocol(std::istream& in, std::ostream& out);
