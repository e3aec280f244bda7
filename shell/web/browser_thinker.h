#pragma once

#include "shell/thinker.h"

// The search levels thinking in the page's worker (page/thinker.js); where the browser gives
// no worker, at once as on the desktop.
class BrowserThinker final : public Thinker {
 public:
  std::optional<int> Think(const Board& board, int player, EngineLevel level, int ticket) override;

 private:
  ThinkerNow now_;
};
