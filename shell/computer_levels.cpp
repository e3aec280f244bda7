#include "shell/computer_levels.h"

#include "ai/engine.h"
#include "shell/pole_names.h"

std::optional<LevelMove> ComputerLevels::Choose(EngineLevel level, const Board& board, int player) {
  if (level == EngineLevel::kClassic) {
    // As key A: the rule's name is the title.
    const std::optional<ComputerMove> move = classic_.ChooseComputerMove(board, player);
    if (!move) return std::nullopt;
    return LevelMove{move->x, move->y, std::string(StatusText(move->rule)), move->rule};
  }
  const std::optional<int> pole = ChooseEngineMove(board, player, level, classic_);
  if (!pole) return std::nullopt;
  const int x = *pole % 4;
  const int y = *pole / 4;
  return LevelMove{x, y, std::string(LevelName(level)) + ": " + PoleName(x, y), std::nullopt};
}

std::optional<LevelMove> ComputerLevels::Foresee(EngineLevel level, const Board& board,
                                                 int player) {
  RandomSource& random = classic_.random();
  const std::uint32_t before = random.state();
  std::optional<LevelMove> move = Choose(level, board, player);
  random.set_state(before);
  return move;
}
