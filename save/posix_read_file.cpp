#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include "save/posix_descriptor.h"
#include "save/regular_file.h"

namespace {

// How long a read waits for a save that writes the file in place.
constexpr auto kInPlaceWriteWait = std::chrono::seconds(1);

bool IsRegularOfAtMost(const struct stat& status, std::size_t maxBytes) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<std::uintmax_t>(status.st_size) <= maxBytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes) {
  // Looked at before the open, so that a FIFO or device is never opened at all.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !IsRegularOfAtMost(status, maxBytes)) {
    return std::nullopt;
  }
  // Should the path be swapped for a FIFO meanwhile, the open still returns at once, and
  // the descriptor's own status decides.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  // A save that writes the file in place holds its lock while the file is cut and written;
  // a file system without locks, or a writer that holds on longer, is read as it is.
  const auto giveUp = std::chrono::steady_clock::now() + kInPlaceWriteWait;
  while (flock(file.get(), LOCK_SH | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR) &&
         std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (fstat(file.get(), &status) != 0 || !IsRegularOfAtMost(status, maxBytes)) {
    return std::nullopt;
  }
  // One byte more than allowed shows a file that grew since.
  std::vector<std::uint8_t> bytes(maxBytes + 1);
  std::size_t count = 0;
  while (count < bytes.size()) {
    const ssize_t n = read(file.get(), bytes.data() + count, bytes.size() - count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  if (count > maxBytes) return std::nullopt;
  bytes.resize(count);
  return bytes;
}
