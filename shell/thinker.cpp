/*
 * Answers with the search's pole at once, or -1 for none.
 */
#include "shell/thinker.h"

#include "ai/engine.h"

std::optional<int> ThinkerNow::Think(const Board& board, int player, EngineLevel level, int) {
  const std::optional<SearchResult> result = SearchEngineMove(board, player, level);
  return result ? result->pole : -1;
}
