/*
 * Offers each question to the page's worker first and searches on the spot only when the worker
 * declines it; an empty result tells the caller that the worker has the question.
 */
#include "shell/web/browser_thinker.h"

#include <emscripten/emscripten.h>

// 1 when the worker took the question.
EM_JS(int, qub_think_in_worker, (const int* cells, int player, int level, int ticket), {
  const question = HEAP32.subarray(cells >> 2, (cells >> 2) + 64);
  return Module.qubPage.thinker.think(question, player, level, ticket) ? 1 : 0;
});

std::optional<int> BrowserThinker::Think(const Board& board, int player, EngineLevel level,
                                         int ticket) {
  if (qub_think_in_worker(board.data(), player, static_cast<int>(level), ticket) != 0) {
    return std::nullopt;
  }
  return now_.Think(board, player, level, ticket);
}
