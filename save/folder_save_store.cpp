/*
 * Hands path_ to the file helpers: nullopt for a file over maxBytes, false for a failed save.
 */
#include "save/atomic_write.h"
#include "save/regular_file.h"
#include "save/save_store.h"

std::optional<std::vector<std::uint8_t>> FolderSaveStore::Read(std::size_t maxBytes) {
  return ReadRegularFile(path_, maxBytes);
}

bool FolderSaveStore::Write(std::span<const std::uint8_t> bytes) {
  return SaveFileBytes(path_, bytes);
}
