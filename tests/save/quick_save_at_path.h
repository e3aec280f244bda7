#pragma once

#include <filesystem>

#include "save/quick_save.h"

// Saving to and loading from a file named by the test, through the desktop's store as the
// Save Game and Load Game commands do with QuickSave.sav.
inline bool SaveQuickGame(const Game& game, const std::filesystem::path& path) {
  FolderSaveStore store(path);
  return SaveQuickGame(game, store);
}

inline bool LoadQuickGame(Game& game, const std::filesystem::path& path) {
  FolderSaveStore store(path);
  return LoadQuickGame(game, store);
}
