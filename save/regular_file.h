#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The bytes of the regular file at path (symbolic links followed as SaveFileBytes follows
// them), when it holds at most maxBytes. Nothing for anything else: a missing or unreadable
// file, a larger one, a directory, FIFO, socket or device, which are recognised before they
// are opened and so can neither block nor be set off by the open, a link or hard link that a
// save would refuse, and a file that a save writing it in place holds locked for longer than
// a load waits.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes);
