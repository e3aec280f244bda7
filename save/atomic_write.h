#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Replaces the file at path by bytes so that a reader finds either the old file or the
// complete new one, never a part: the bytes go to a new temporary file beside it, are
// flushed to the disk and the temporary is renamed over path. False when any step fails;
// the temporary is then removed and the old file is as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
