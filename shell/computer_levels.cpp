/*
 * Gets a move from the rule-based player, which answers at once, or from the thinker, which may
 * answer later under the caller's ticket. Either way a found pole comes back as a LevelMove with
 * its title.
 */
#include "shell/computer_levels.h"

#include "shell/board_text.h"

LevelAnswer ComputerLevels::Choose(EngineLevel level, const Board& board, int player, int ticket) {
  if (level == EngineLevel::kClassic) {
    // As key A: the rule's name is the title.
    const std::optional<ComputerMove> move = classic_.ChooseComputerMove(board, player);
    if (!move) return {};
    return {LevelAnswer::Kind::kMove,
            LevelMove{move->x, move->y, std::string(StatusText(move->rule)), move->rule}};
  }
  const std::optional<int> pole = thinker_.Think(board, player, level, ticket);
  // No value means the answer is still to come; a negative pole is an answer already, and means no
  // move.
  if (!pole) return {LevelAnswer::Kind::kLater, {}};
  return SearchAnswer(level, *pole);
}

LevelAnswer ComputerLevels::Foresee(EngineLevel level, const Board& board, int player, int ticket) {
  RandomSource& random = classic_.random();
  const std::uint32_t before = random.state();
  LevelAnswer answer = Choose(level, board, player, ticket);
  // Put back even when no move was found, so the next real choice draws the same numbers.
  random.set_state(before);
  return answer;
}

LevelAnswer ComputerLevels::SearchAnswer(EngineLevel level, int pole) {
  if (pole < 0 || pole >= kPoleCount) return {};
  // Pole numbers run along x first: pole 6 gives x = 2, y = 1, which is C2.
  const int x = pole % 4;
  const int y = pole / 4;
  return {LevelAnswer::Kind::kMove,
          LevelMove{x, y, std::string(LevelName(level)) + ": " + PoleName(x, y), std::nullopt}};
}
