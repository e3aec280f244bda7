#include "save/quick_save_format.h"

namespace {

std::uint8_t LowByte(std::int32_t value) {
  return static_cast<std::uint8_t>(value);
}

constexpr int LevelOf(int cell) {
  return cell % kLevels;
}

}  // namespace

std::vector<std::uint8_t> EncodeQuickSave(const Game& game) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kQuickSaveMaxBytes);
  bytes.push_back(LowByte(game.state.currentPlayer));
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) {
      for (int z = 0; z < kLevels; ++z) {
        const std::int32_t value = game.board[CellIndex(x, y, z)];
        bytes.push_back(LowByte(value));
        if (value == 0) continue;
        // Every occupied cell has its ball in a consistent game. Were one missing, move
        // number 0 makes the file one that the loader refuses rather than misreads.
        const Ball* ball = game.FindBallAt(x, y, z);
        bytes.push_back(ball != nullptr ? LowByte(ball->moveNumber) : 0);
      }
    }
  }
  return bytes;
}

std::optional<QuickSavePosition> ParseQuickSave(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  auto next = [&]() -> std::optional<std::uint8_t> {
    if (at == bytes.size()) return std::nullopt;
    return bytes[at++];
  };

  QuickSavePosition position;
  const auto side = next();
  if (!side || (*side != 1 && *side != 2)) return std::nullopt;
  position.currentPlayer = *side;

  std::array<bool, kCellCount + 1> numberSeen{};
  int ballCount = 0;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const auto value = next();
    if (!value || *value > 2) return std::nullopt;
    if (*value == 0) continue;
    // Balls fall: the level below an occupied cell must be occupied too.
    if (LevelOf(cell) > 0 && position.board[cell - 1] == 0) return std::nullopt;
    const auto number = next();
    if (!number || *number == 0 || *number > kCellCount || numberSeen[*number]) {
      return std::nullopt;
    }
    numberSeen[*number] = true;
    position.board[cell] = *value;
    position.moveNumbers[cell] = *number;
    ++ballCount;
  }
  if (at != bytes.size()) return std::nullopt;

  // n distinct numbers from 1 to 64 are exactly 1 to n when none of 1 to n is missing.
  for (int number = 1; number <= ballCount; ++number) {
    if (!numberSeen[number]) return std::nullopt;
  }
  return position;
}
