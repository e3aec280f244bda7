/*
 * Answers a text protocol one line at a time. Handle splits the line into words and passes
 * position and go to their own methods: a position replays its moves from the empty board and
 * stores the result, and go chooses a move for the stored position without playing it.
 * RunEngineProtocol feeds one session with the whole input, so that state lasts from line to line.
 */
#include "engine/engine_protocol.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "ai/engine.h"
#include "ai/packed_board.h"

namespace {

// The words are views into line, so they hold only while its text lives.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && space(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !space(line[end])) ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// A pole written in decimal, 0 to 15, or nothing.
std::optional<int> ParsePole(std::string_view word) {
  // Two characters at most keep value under 100; 07 is read as 7, while 007 is refused here and 16
  // by the range test below.
  if (word.empty() || word.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value >= kPoleCount) return std::nullopt;
  return value;
}

bool IsWon(const Board& board) {
  const std::array<packed::Mask, 2> side = packed::SideMasks(board);
  return packed::HasLine(side[0]) || packed::HasLine(side[1]);
}

// Drops a ball of player on pole at its lowest free level; false when the pole is full.
bool Drop(Board& board, int pole, int player) {
  for (int z = 0; z < kLevels; ++z) {
    std::int32_t& cell = board[CellIndex(pole % 4, pole / 4, z)];
    if (cell == 0) {
      cell = player;
      return true;
    }
  }
  return false;
}

std::vector<std::string> Error(std::string text) {
  return {"error " + std::move(text)};
}

}  // namespace

EngineSession::EngineSession() = default;

std::vector<std::string> EngineSession::Handle(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty()) return {};
  const std::string_view command = words[0];
  if (command == "position") return SetPosition(words);
  if (command == "go") return Go(words);
  if (command == "isready" && words.size() == 1) return {"readyok"};
  if (command == "quit" && words.size() == 1) {
    quitting_ = true;
    return {};
  }
  // Only lines with extra words get here, as the bare commands returned above, so words[1] exists.
  if (command == "isready" || command == "quit")
    return Error("unexpected argument: " + std::string(words[1]));
  return Error("unknown command: " + std::string(command));
}

std::vector<std::string> EngineSession::SetPosition(const std::vector<std::string_view>& words) {
  if (words.size() < 2 || words[1] != "startpos") {
    return Error("position must start with startpos");
  }
  if (words.size() > 2 && words[2] != "moves") {
    return Error("unexpected argument: " + std::string(words[2]));
  }
  // The replay works on locals, so an error part way leaves the session's position and classic_ as
  // they were.
  Board board{};
  int player = 1;
  std::vector<int> moves;
  for (std::size_t i = 3; i < words.size(); ++i) {
    const std::optional<int> pole = ParsePole(words[i]);
    if (!pole) return Error("not a pole: " + std::string(words[i]));
    // Tested before each drop, so the winning ball may be the last move but nothing may follow it.
    if (IsWon(board)) return Error("illegal move " + std::to_string(*pole) + ": the game is won");
    if (!Drop(board, *pole, player)) {
      return Error("illegal move " + std::to_string(*pole) + ": the pole is full");
    }
    moves.push_back(*pole);
    player = 3 - player;
  }
  // The new list must be strictly longer: after moves 0 5, a position with 0 5 3 keeps classic_,
  // while 0 5 again or 0 6 3 replaces it. The comparison needs the old moves_, so it comes before
  // the assignment below.
  const bool continues =
      moves.size() > moves_.size() && std::equal(moves_.begin(), moves_.end(), moves.begin());
  if (!continues) classic_ = ComputerPlayer();
  moves_ = std::move(moves);
  board_ = board;
  sideToMove_ = player;
  return {};
}

std::vector<std::string> EngineSession::Go(const std::vector<std::string_view>& words) {
  EngineLevel level = EngineLevel::kStrong;
  if (words.size() == 3 && words[1] == "level") {
    const std::optional<EngineLevel> named = LevelFromName(words[2]);
    if (!named) return Error("unknown level: " + std::string(words[2]));
    level = *named;
  } else if (words.size() != 1) {
    return Error("go takes only: level classic|strong|expert");
  }
  const std::optional<int> pole = ChooseEngineMove(board_, sideToMove_, level, classic_);
  return {pole ? "bestmove " + std::to_string(*pole) : "bestmove none"};
}

void RunEngineProtocol(std::istream& in, std::ostream& out) {
  EngineSession session;
  std::string line;
  while (!session.quitting() && std::getline(in, line)) {
    for (const std::string& answer : session.Handle(line)) out << answer << '\n';
    // A program at the other end of a pipe waits for its answer, which must not stay in the
    // buffer.
    out.flush();
  }
}
