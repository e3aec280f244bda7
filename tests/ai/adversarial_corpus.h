#pragma once

#include <string>
#include <vector>

#include "game/board.h"

// Positions on which one computer decision does the most plan-search work, found by
// bench/adversarial_corpus_finder and kept in data/adversarial_positions.txt. Each is stored
// as the poles played from the empty board, player one first, so it is reachable by play by
// construction: the loader replays the moves and refuses a full pole or a completed line.
struct AdversarialPosition {
  std::vector<int> moves;  // pole numbers x + 4 y, in the order played
  Board board{};
  int sideToMove = 1;  // follows from the count: player one after an even number of balls
  int balls = 0;
};

// The balls of moves on an empty board, or false when a pole overflows, a pole number is out
// of range or some line is complete at the end (then it was complete since the ball that
// made it, and play would have stopped there).
bool ReplayMoves(const std::vector<int>& moves, AdversarialPosition& position);

// One position per line: the poles played, separated by spaces; '#' starts a comment. Throws
// std::runtime_error naming the line when the file is missing or a line does not replay.
std::vector<AdversarialPosition> LoadAdversarialCorpus(const std::string& path);

// The committed corpus and its path in the source tree.
std::string CommittedAdversarialCorpusPath();
std::vector<AdversarialPosition> LoadCommittedAdversarialCorpus();

// The 64 cells in flat order as digits 0, 1, 2, for messages and the data file's comments.
std::string CellString(const Board& board);
