// The search levels as a WebAssembly module of their own, run in a worker of the page
// (page/thinker_worker.js) so that the page goes on while they think. Only the search is
// here: no window, no Asyncify, which slows every call it instruments.
#include <emscripten/emscripten.h>

#include <optional>

#include "ai/engine.h"
#include "game/board.h"

// The pole the search level (1 Strong, 2 Expert, as EngineLevel counts) plays for player on
// the 64 cells, flat index 16 x + 4 y + z; -1 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int qub_think(const int* cells, int player, int level) {
  Board board{};
  for (int i = 0; i < kCellCount; ++i) board[static_cast<std::size_t>(i)] = cells[i];
  const auto searchLevel = static_cast<EngineLevel>(level);
  if (searchLevel == EngineLevel::kClassic || (player != 1 && player != 2)) return -1;
  const std::optional<SearchResult> result = SearchEngineMove(board, player, searchLevel);
  return result ? result->pole : -1;
}

int main() {
  return 0;
}
