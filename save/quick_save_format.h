#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/board.h"
#include "game/game.h"

// The quick-save file, byte by byte, with no header, length or checksum:
//
//   side to move                      1 byte, 1 or 2
//   64 cell records, flat index order (x outermost, z innermost):
//     cell value                      1 byte, 0 empty, 1 or 2 a player's ball
//     move number of its ball         1 byte, only when the cell value is not 0
//
// Every value is the low 8 bits of the number in memory. n balls give 65 + n bytes.
inline constexpr std::size_t kQuickSaveMaxBytes = 1 + 2 * kCellCount;

// A stored position that passed every check: a side to move of 1 or 2, cells of 0, 1 or 2
// with no ball above an empty level, and move numbers 1 to n, each once, for its n balls.
struct QuickSavePosition {
  std::int32_t currentPlayer = 1;
  Board board{};
  std::array<std::int32_t, kCellCount> moveNumbers{};  // 0 for an empty cell
};

// The file's bytes for a game.
std::vector<std::uint8_t> EncodeQuickSave(const Game& game);

// The position stored in bytes, or nothing when the bytes are not exactly one valid file.
std::optional<QuickSavePosition> ParseQuickSave(std::span<const std::uint8_t> bytes);
