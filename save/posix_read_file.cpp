#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "save/posix_descriptor.h"
#include "save/posix_file_lock.h"
#include "save/posix_final_target.h"
#include "save/regular_file.h"

namespace {

bool IsRegularOfAtMost(const struct stat& status, std::size_t maxBytes) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<std::uintmax_t>(status.st_size) <= maxBytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes) {
  // The links a save would follow, and no other.
  const std::optional<std::filesystem::path> target = FinalTarget(path);
  if (!target) return std::nullopt;
  // Looked at before the open, so that a FIFO or device is never opened at all.
  struct stat status {};
  if (lstat(target->c_str(), &status) != 0 || !IsRegularOfAtMost(status, maxBytes)) {
    return std::nullopt;
  }
  // Should the name be swapped for a FIFO or a link meanwhile, the open still returns at
  // once, and the descriptor's own status decides.
  const Descriptor file(
      open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.valid() || fstat(file.get(), &status) != 0 || !IsRegularOfAtMost(status, maxBytes) ||
      IsForeignHardLink(*target, status)) {
    return std::nullopt;
  }
  // A save that writes the file in place holds its lock while it cuts and writes it: never
  // read while it does. A file system without locks is read as it is.
  if (LockBefore(file.get(), LOCK_SH, std::chrono::steady_clock::now() + kFileLockWait) ==
      Locked::kTimedOut) {
    return std::nullopt;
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
