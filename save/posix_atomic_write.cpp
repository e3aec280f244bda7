#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "save/atomic_write.h"
#include "save/posix_descriptor.h"

namespace {

namespace fs = std::filesystem;

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

// The file that a write through path reaches: path, or the end of its chain of symbolic
// links, each relative link read against the folder of the link. It need not exist (a
// dangling link names the file to create). Nothing when the chain loops or cannot be read.
std::optional<fs::path> FinalTarget(fs::path path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return path;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) return path;
    std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) return std::nullopt;
    link.resize(static_cast<std::size_t>(length));
    const fs::path next(link);
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

// What an existing target allows: whether it may be replaced, and its status if it exists.
struct ExistingTarget {
  bool replaceable = false;
  std::optional<struct stat> status;
};

// The plain save opened the file for writing; this opens it so too, without cutting it and
// without waiting, so that whatever stops a write (permission bits, a read-only mount, an
// immutable flag, a security policy) stops the save before anything is written. Only a
// regular file is opened at all.
ExistingTarget CheckExistingTarget(const fs::path& target) {
  struct stat status {};
  if (lstat(target.c_str(), &status) != 0) return {errno == ENOENT, std::nullopt};
  if (!S_ISREG(status.st_mode)) return {};
  Descriptor probe(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!probe.valid() || fstat(probe.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
  return {true, status};
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The old file's owner, group and permission bits on the new one. Owner and group only as
// far as the process may give them; the bits are set after them, as a change of owner clears
// set-id bits. A file system that keeps no bits leaves the temporary's own (0600).
void TakeOwnershipAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  [[maybe_unused]] const int mode = fchmod(fd, old.st_mode & 07777);
}

// After the rename, the folder's entry must reach the disk too. A folder that cannot be
// opened (no read permission) or a system that cannot flush folders (EINVAL) leaves that to
// the system; any other error fails the save, which then cannot promise to survive a crash.
bool FlushFolder(const fs::path& folder) {
  const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return true;
  return fsync(dir.get()) == 0 || errno == EINVAL;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::optional<fs::path> target = FinalTarget(path);
  if (!target) return false;
  const ExistingTarget existing = CheckExistingTarget(*target);
  if (!existing.replaceable) return false;

  const fs::path temporary = TemporaryPathFor(*target);
  unlink(temporary.c_str());  // a stale one from a save that was cut short
  // A replacement starts private and takes the old file's bits below; a new file gets the
  // umask's mode as any program's new file does.
  const mode_t createMode = existing.status ? 0600 : 0666;
  Descriptor file(
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
  if (!file.valid()) return false;
  if (existing.status) TakeOwnershipAndMode(file.get(), *existing.status);
  bool written = WriteAll(file.get(), bytes) && fsync(file.get()) == 0;
  written = file.Close() && written;
  if (!written || rename(temporary.c_str(), target->c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  const fs::path folder = target->parent_path();
  return FlushFolder(folder.empty() ? fs::path(".") : folder);
}
