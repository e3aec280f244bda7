/*
 * Turns lists of played poles into checked positions for the tests. The loader strips comments,
 * reads the pole numbers and has ReplayMoves drop the balls one by one. A line that cannot be
 * replayed stops the whole load with an exception.
 */
#include "tests/ai/adversarial_corpus.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ai/packed_board.h"

bool ReplayMoves(const std::vector<int>& moves, AdversarialPosition& position) {
  // Clears what an earlier replay left. After a false return the position may hold part of the
  // balls, so only a true result makes it usable.
  position = AdversarialPosition{};
  position.moves = moves;
  std::array<packed::Mask, 2> side{};
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const int pole = moves[i];
    if (pole < 0 || pole >= kPoleCount) return false;
    int z = 0;
    while (z < kLevels && position.board[CellIndex(pole % 4, pole / 4, z)] != 0) ++z;
    if (z == kLevels) return false;
    const int player = i % 2 == 0 ? 1 : 2;
    // Pole 9 is x 1, y 2, since 9 = 1 + 4 * 2.
    position.board[CellIndex(pole % 4, pole / 4, z)] = player;
    side[player - 1] |= packed::CellBit(pole % 4, pole / 4, z);
  }
  if (packed::HasLine(side[0]) || packed::HasLine(side[1])) return false;
  position.balls = static_cast<int>(moves.size());
  position.sideToMove = position.balls % 2 == 0 ? 1 : 2;
  return true;
}

std::vector<AdversarialPosition> LoadAdversarialCorpus(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<AdversarialPosition> corpus;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream fields(line.substr(0, line.find('#')));
    std::vector<int> moves;
    for (int pole; fields >> pole;) moves.push_back(pole);
    // The loop ends at the end of the line or at something unreadable: "3 x 7" stops at x before
    // the end and is refused.
    if (!fields.eof())
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a pole");
    if (moves.empty()) continue;
    AdversarialPosition position;
    if (!ReplayMoves(moves, position)) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not reachable by play");
    }
    corpus.push_back(std::move(position));
  }
  return corpus;
}

std::string CommittedAdversarialCorpusPath() {
  // The build compiles this file by its full path; the data file lies beside it.
  return (std::filesystem::path(__FILE__).parent_path() / "data" / "adversarial_positions.txt")
      .string();
}

std::vector<AdversarialPosition> LoadCommittedAdversarialCorpus() {
  return LoadAdversarialCorpus(CommittedAdversarialCorpusPath());
}

std::string CellString(const Board& board) {
  std::string cells;
  for (int c : board) cells += static_cast<char>('0' + c);
  return cells;
}
