#pragma once

#include "save/save_store.h"

// The page's quick-save file in the browser's storage (page/storage.js): each read asks the
// storage afresh, and a write answers once the browser has committed it or refused it.
class BrowserStore : public SaveStore {
 public:
  BrowserStore();

  std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes) override;
  bool Write(std::span<const std::uint8_t> bytes) override;
};
