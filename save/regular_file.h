#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The bytes of the regular file at path (symbolic links followed), when it holds at most
// maxBytes. Nothing for anything else: a missing or unreadable file, a larger one, and a
// directory, FIFO, socket or device, which are recognised before they are opened and so can
// neither block nor be set off by the open.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes);
