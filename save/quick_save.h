#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "game/game.h"
#include "save/save_store.h"

// The one quick-save file, relative to the working directory at the time of the command.
inline constexpr char QuickSaveFileName[] = "QuickSave.sav";

// Writes the side to move and every cell, with the move number of each ball, to the store:
// true only when the bytes became the stored file as a whole; false leaves it as it was.
// The game is only read.
bool SaveQuickGame(const Game& game, SaveStore& store);

// The same to the file at path, as SaveFileBytes writes it: false for a file this process
// may not write, a link it may not follow, or a write, flush or rename that failed.
bool SaveQuickGame(const Game& game, const std::filesystem::path& path);

// Replaces the game by the one stored at path: a new game, the stored cells with their
// balls and move numbers, and gameOver with the line highlighted when the side to move has
// won. The redo history, the watch values and everything outside the model stay. False
// when the file is missing, unreadable, not a regular file (a FIFO or device is never
// opened), or not a valid quick-save; the game is then untouched.
bool LoadQuickGame(Game& game, const std::filesystem::path& path);

// The same from the store's file, read afresh.
bool LoadQuickGame(Game& game, SaveStore& store);

// The same from the file's bytes, all of them checked before the game changes.
bool LoadQuickGameFromBytes(Game& game, std::span<const std::uint8_t> bytes);
