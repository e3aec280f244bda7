/*
 * Keeps the quick-save file in the browser's storage behind blocking calls: reading and writing
 * suspend the program until the page's promise resolves.
 */
#include "shell/web/browser_store.h"

#include <emscripten/emscripten.h>

#include "save/quick_save_format.h"

EM_JS(void, qub_store_set_max_bytes, (int maxBytes),
      { Module.qubPage.storage.setMaxBytes(maxBytes); });
// The stored file's length, its bytes copied to buffer when they fit in capacity; -1 when
// there is none.
EM_ASYNC_JS(int, qub_store_read, (std::uint8_t * buffer, int capacity), {
  const bytes = await Module.qubPage.storage.read();
  if (!bytes) return -1;
  if (bytes.length <= capacity) HEAPU8.set(bytes, buffer);
  return bytes.length;
});
// slice copies the bytes out of the program's memory, so the storage holds its own array during
// the write.
EM_ASYNC_JS(int, qub_store_write, (const std::uint8_t* bytes, int length), {
  const ok = await Module.qubPage.storage.write(HEAPU8.slice(bytes, bytes + length));
  return ok ? 1 : 0;
});

BrowserStore::BrowserStore() {
  qub_store_set_max_bytes(static_cast<int>(kQuickSaveMaxBytes));
}

std::optional<std::vector<std::uint8_t>> BrowserStore::Read(std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes(maxBytes);
  const int length = qub_store_read(bytes.data(), static_cast<int>(maxBytes));
  // A file larger than maxBytes was not copied, so it counts as absent like the -1. With a limit
  // of 100, length 120 gives nullopt and 40 gives 40 bytes.
  if (length < 0 || static_cast<std::size_t>(length) > maxBytes) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

bool BrowserStore::Write(std::span<const std::uint8_t> bytes) {
  return qub_store_write(bytes.data(), static_cast<int>(bytes.size())) != 0;
}
