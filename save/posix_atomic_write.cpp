#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "save/atomic_write.h"
#include "save/posix_descriptor.h"

namespace {

namespace fs = std::filesystem;

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;
// How long an in-place write waits for another one on the same file.
constexpr auto kInPlaceLockWait = std::chrono::seconds(2);

fs::path FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// The system's rule for links in shared folders (fs.protected_symlinks), applied here whatever
// that setting: in a sticky world-writable folder, where anyone may plant a link, a link is
// followed only when it belongs to the user following it or to the folder's owner.
bool MayFollow(const fs::path& link, const struct stat& linkStatus) {
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == geteuid() || linkStatus.st_uid == folder.st_uid;
}

std::optional<std::string> ReadLink(const fs::path& link, const struct stat& status) {
  std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
  const ssize_t length = readlink(link.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// The file that an open of path for writing reaches, found as the system's own walk finds
// it: name by name, each symbolic link met (in the folders on the way as at the end) read in
// place of its name, ".." going up from the folder reached. The result holds no link; the
// file need not exist (a dangling link names the file to create), but its folder must.
// Nothing when the walk meets more links than the system follows, a name it cannot look at,
// or a link that may not be followed.
std::optional<fs::path> FinalTarget(const fs::path& path) {
  std::deque<fs::path> names(path.begin(), path.end());
  fs::path reached = path.is_absolute() ? path.root_path() : fs::path();
  int hops = 0;
  while (!names.empty()) {
    const fs::path name = names.front();
    names.pop_front();
    if (name.empty() || name == "." || name == reached.root_path()) continue;
    if (name == "..") {
      if (reached.empty() || reached.filename() == "..") {
        reached /= name;
      } else if (reached != reached.root_path()) {
        reached = reached.parent_path();
      }
      continue;
    }
    const fs::path next = reached / name;
    struct stat status {};
    if (lstat(next.c_str(), &status) != 0) {
      if (errno == ENOENT && names.empty()) return next;
      return std::nullopt;
    }
    if (!S_ISLNK(status.st_mode)) {
      if (!names.empty() && !S_ISDIR(status.st_mode)) return std::nullopt;
      reached = next;
      continue;
    }
    if (++hops > kMaxLinkHops || !MayFollow(next, status)) return std::nullopt;
    const std::optional<std::string> link = ReadLink(next, status);
    if (!link || link->empty()) return std::nullopt;
    const fs::path linked(*link);
    names.insert(names.begin(), linked.begin(), linked.end());
    if (linked.is_absolute()) reached = linked.root_path();
  }
  return reached;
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

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file fd is still the one named path.
bool StillNamed(int fd, const fs::path& path) {
  struct stat open {};
  struct stat named {};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

int Lock(int fd, int operation) {
  int result = 0;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

// A temporary of this save, locked for as long as it is open: a lock that the system drops
// when its process dies tells a later save which temporaries no save is working on.
class Temporary {
 public:
  // Created exclusively under a name of its own beside the target. Nothing when it cannot be
  // made, with errno telling why.
  static std::optional<Temporary> Create(const fs::path& folder, const std::string& target,
                                         mode_t mode) {
    std::random_device random;
    std::uniform_int_distribution<std::uint64_t> draw;
    for (int attempt = 0; attempt < 100; ++attempt) {
      fs::path path = folder / TemporaryNameFor(target, TemporaryUniquePart(draw(random)));
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return std::nullopt;
      }
      // A file system without locks keeps the temporary unlocked; a later save then leaves
      // it alone. A save cleaning up may have taken the name in the moment before the lock:
      // then another name.
      Lock(fd, LOCK_EX);
      Temporary temporary(std::move(path), fd);
      if (StillNamed(fd, temporary.path_)) {
        temporary.named_ = true;
        return temporary;
      }
    }
    errno = EEXIST;
    return std::nullopt;
  }

  Temporary(Temporary&& other) noexcept
      : path_(std::move(other.path_)), file_(other.file_.Release()), named_(other.named_) {
    other.named_ = false;
  }
  ~Temporary() {
    if (named_) unlink(path_.c_str());
  }

  int fd() const { return file_.get(); }

  bool WriteAndFlush(std::span<const std::uint8_t> bytes) {
    return WriteAll(file_.get(), bytes) && fsync(file_.get()) == 0;
  }

  // Renamed over target; errno tells why not. The lock goes with the file's last close.
  bool RenameOver(const fs::path& target) {
    if (rename(path_.c_str(), target.c_str()) != 0) return false;
    named_ = false;
    return file_.Close();
  }

 private:
  Temporary(fs::path path, int fd) : path_(std::move(path)), file_(fd) {}

  fs::path path_;
  Descriptor file_;
  bool named_ = false;
};

// Temporaries that saves of target killed on the way left behind: regular files of this
// user, named as a temporary of target is named, that no save holds locked.
void RemoveLeftTemporaries(const fs::path& folder, const std::string& target) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryNameFor(target, entry->d_name)) continue;
    const fs::path path = folder / entry->d_name;
    const Descriptor file(
        open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.valid() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid()) {
      continue;
    }
    if (Lock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save at work, or no locks here
    if (StillNamed(file.get(), path)) unlink(path.c_str());
  }
  closedir(listing);
}

// After the rename, the folder's entry must reach the disk too. A folder that cannot be
// opened (no read permission) or a system that cannot flush folders (EINVAL) leaves that to
// the system; any other error fails the save, which then cannot promise to survive a crash.
bool FlushFolder(const fs::path& folder) {
  const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return true;
  return fsync(dir.get()) == 0 || errno == EINVAL;
}

// The old file's owner, group and permission bits on the new one; false when this user may
// not give them. The bits go last, as a change of owner clears set-id bits.
bool TakeOwnerGroupAndMode(int fd, const struct stat& old) {
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return false;
  if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
    const uid_t owner = mine.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t group = mine.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (fchown(fd, owner, group) != 0) return false;
  }
  return fchmod(fd, old.st_mode & 07777) == 0;
}

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM;
}

enum class Replaced { kDone, kFailed, kNotAllowed };

// The whole-file replace of the existing file target, whose status is old.
Replaced ReplaceExisting(const fs::path& target, const struct stat& old,
                         std::span<const std::uint8_t> bytes) {
  const fs::path folder = FolderOf(target);
  const std::string name = target.filename().string();
  RemoveLeftTemporaries(folder, name);
  // Private until it has the old file's owner and bits.
  std::optional<Temporary> temporary = Temporary::Create(folder, name, 0600);
  if (!temporary) return IsPermissionError(errno) ? Replaced::kNotAllowed : Replaced::kFailed;
  if (!TakeOwnerGroupAndMode(temporary->fd(), old)) return Replaced::kNotAllowed;
  if (!temporary->WriteAndFlush(bytes)) return Replaced::kFailed;
  if (!temporary->RenameOver(target)) {
    return IsPermissionError(errno) ? Replaced::kNotAllowed : Replaced::kFailed;
  }
  return FlushFolder(folder) ? Replaced::kDone : Replaced::kFailed;
}

bool CreateNew(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const fs::path folder = FolderOf(target);
  const std::string name = target.filename().string();
  RemoveLeftTemporaries(folder, name);
  // The umask's mode, as any program's new file has.
  std::optional<Temporary> temporary = Temporary::Create(folder, name, 0666);
  return temporary && temporary->WriteAndFlush(bytes) && temporary->RenameOver(target) &&
         FlushFolder(folder);
}

// The plain save's write, on the file already open for writing: cut to length 0, written,
// flushed. Another in-place writer, and this program's loader, wait on the file's lock.
bool WriteInPlace(Descriptor& file, const fs::path& target, std::span<const std::uint8_t> bytes) {
  const auto giveUp = std::chrono::steady_clock::now() + kInPlaceLockWait;
  while (Lock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) break;  // no locks on this file system: write unlocked
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A replace by someone allowed to replace it may have come meanwhile: writing the old file
  // would then be lost.
  if (!StillNamed(file.get(), target)) return false;
  int cut = 0;
  do {
    cut = ftruncate(file.get(), 0);
  } while (cut != 0 && errno == EINTR);
  const bool written = cut == 0 && WriteAll(file.get(), bytes) && fsync(file.get()) == 0;
  return file.Close() && written;
}

}  // namespace

bool SaveFileBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const std::optional<fs::path> target = FinalTarget(path);
  if (!target) return false;
  struct stat status {};
  if (lstat(target->c_str(), &status) != 0) {
    return errno == ENOENT && CreateNew(*target, bytes);
  }
  // The plain save opened the file for writing; this opens it so too, without cutting it and
  // without waiting, so that whatever stops a write (permission bits, a read-only mount, an
  // immutable flag, a security policy) stops the save before anything is written. Only a
  // regular file is opened at all.
  if (!S_ISREG(status.st_mode)) return false;
  Descriptor file(open(target->c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.valid() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  switch (ReplaceExisting(*target, status, bytes)) {
    case Replaced::kDone:
      return true;
    case Replaced::kFailed:
      return false;
    case Replaced::kNotAllowed:
      break;
  }
  return WriteInPlace(file, *target, bytes);
}
