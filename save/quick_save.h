#pragma once

#include <cstdint>
#include <span>

#include "game/game.h"
#include "save/save_store.h"

// The one quick-save file, relative to the working directory at the time of the command.
inline constexpr char QuickSaveFileName[] = "QuickSave.sav";

// Writes the side to move and every cell, with the move number of each ball, to the store:
// true only when the bytes became the stored file as a whole; false leaves it as it was.
// The game is only read.
bool SaveQuickGame(const Game& game, SaveStore& store);

// Replaces the game by the one in the store, read afresh: a new game, the stored cells with
// their balls and move numbers, and gameOver with the line highlighted when the side to move
// has won. The redo history and everything outside the model stay. False when the store has
// no file it can read (for the desktop's store: missing, unreadable, not a regular file, a
// link it may not follow) or the file is not a valid quick-save; the game is then untouched.
bool LoadQuickGame(Game& game, SaveStore& store);

// The same from the file's bytes, all of them checked before the game changes.
bool LoadQuickGameFromBytes(Game& game, std::span<const std::uint8_t> bytes);
