#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "save/atomic_write.h"
#include "save/posix_attributes.h"
#include "save/posix_descriptor.h"
#include "save/posix_file_lock.h"
#include "save/posix_final_target.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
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

bool IsPermissionError(int error) {
  return error == EACCES || error == EPERM;
}

// The unique parts that temporaries take first in a folder that cannot be listed, so that a
// later save finds the ones a kill left there by trying each name.
constexpr int kUnlistedNames = 16;
std::string UnlistedUniquePart(int index) {
  return "unlist" + std::string(1, static_cast<char>('0' + index / 10)) +
         std::string(1, static_cast<char>('0' + index % 10));
}

// A temporary of this save, locked for as long as it is open: a lock that the system drops
// when its process dies tells a later save which temporaries no save is working on.
class Temporary {
 public:
  // Created exclusively under a name of its own beside the target. Nothing when it cannot be
  // made, with errno telling why.
  static std::optional<Temporary> Create(const fs::path& folder, const std::string& target,
                                         mode_t mode, bool listable) {
    std::random_device random;
    std::uniform_int_distribution<std::uint64_t> draw;
    const int firstRandom = listable ? 0 : kUnlistedNames;
    for (int attempt = 0; attempt < firstRandom + 100; ++attempt) {
      const std::string unique =
          attempt < firstRandom ? UnlistedUniquePart(attempt) : TemporaryUniquePart(draw(random));
      fs::path path = folder / TemporaryNameFor(target, unique);
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0) {
        if (errno == EEXIST) continue;
        return std::nullopt;
      }
      Temporary temporary(std::move(path), fd);
      // A save cleaning up may have opened the name in the moment before the lock, and may
      // be stopped right there: its lock is never waited for, another name is taken, and
      // the cleaner removes this one when it goes on. A file system without locks keeps the
      // temporary unlocked; a later save then leaves it alone.
      if (LockNow(fd, LOCK_EX) == Locked::kTimedOut) continue;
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

  // Renamed over target, or to target only while no file has that name (EEXIST when one
  // has); errno tells why not. Its own lock goes at once: it is the target now.
  bool RenameOver(const fs::path& target) { return Renamed(rename(path_.c_str(), target.c_str())); }
  bool RenameToNew(const fs::path& target) {
#ifdef RENAME_NOREPLACE
    const int result =
        renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (result == 0 || (errno != EINVAL && errno != ENOSYS)) return Renamed(result);
#endif
    // A file system that cannot refuse to replace: a save of the same moment may be lost.
    return RenameOver(target);
  }

  // The folder's entry flushed to the disk, then closed. A folder this user may not read
  // cannot be opened to flush it: then the whole file system is flushed, from the file. A
  // system that cannot flush folders (EINVAL) leaves it to itself; any other error fails the
  // save, which then cannot promise to survive a crash.
  bool FlushFolderAndClose(const fs::path& folder) {
    const Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    bool flushed = true;
    if (dir.valid()) {
      flushed = fsync(dir.get()) == 0 || errno == EINVAL;
    } else {
#ifdef __linux__
      flushed = syncfs(file_.get()) == 0;
#endif
    }
    return file_.Close() && flushed;
  }

 private:
  Temporary(fs::path path, int fd) : path_(std::move(path)), file_(fd) {}

  bool Renamed(int result) {
    if (result != 0) return false;
    named_ = false;
    Unlock(file_.get());
    return true;
  }

  fs::path path_;
  Descriptor file_;
  bool named_ = false;
};

// Removes the temporary at path if a save killed on the way left it: a regular file of this
// user that no save holds locked.
void RemoveIfLeft(const fs::path& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    // It took the old file's bits, which may let its owner write but not read it.
    fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  }
  const Descriptor file(fd);
  struct stat status {};
  if (!file.valid() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      status.st_uid != geteuid()) {
    return;
  }
  // A save at work holds it; without locks here nobody can tell, so it stays.
  if (LockNow(file.get(), LOCK_EX) != Locked::kYes) return;
  if (StillNamed(file.get(), path)) unlink(path.c_str());
}

// Temporaries that saves of target killed on the way left behind, found in the folder's
// listing, or where it cannot be listed by the names saves take there. True when the folder
// could be listed.
bool RemoveLeftTemporaries(const fs::path& folder, const std::string& target) {
  DIR* listing = opendir(folder.c_str());
  if (!listing) {
    if (errno != EACCES) return true;  // no folder to list: the save fails further on
    for (int index = 0; index < kUnlistedNames; ++index) {
      RemoveIfLeft(folder / TemporaryNameFor(target, UnlistedUniquePart(index)));
    }
    return false;
  }
  while (const dirent* entry = readdir(listing)) {
    if (IsTemporaryNameFor(target, entry->d_name)) RemoveIfLeft(folder / entry->d_name);
  }
  closedir(listing);
  return true;
}

// The old file's owner, group, extended attributes (its ACL among them) and permission
// bits on the new one; false when this user may not give them all. The bits go last, as a
// change of owner clears set-id bits, and are checked, as setting an ACL may clear them too.
bool TakeOwnerGroupAttributesAndMode(int fd, int oldFd, const struct stat& old) {
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return false;
  if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) {
    const uid_t owner = mine.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
    const gid_t group = mine.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
    if (fchown(fd, owner, group) != 0) return false;
  }
  if (!CopyExtendedAttributes(oldFd, fd) || fchmod(fd, old.st_mode & 07777) != 0) return false;
  return fstat(fd, &mine) == 0 && mine.st_uid == old.st_uid && mine.st_gid == old.st_gid &&
         (mine.st_mode & 07777) == (old.st_mode & 07777);
}

// What one try of a save came to. kTryAgain: another save replaced or created the file
// between this one's look and its write; the next try works on the file there now.
enum class Outcome { kDone, kFailed, kNotAllowed, kTryAgain };

// The whole-file replace of the existing file target, open as file, whose status is old.
Outcome ReplaceExisting(const fs::path& target, Descriptor& file, const struct stat& old,
                        std::span<const std::uint8_t> bytes, Clock::time_point deadline) {
  const fs::path folder = FolderOf(target);
  const std::string name = target.filename().string();
  const bool listable = RemoveLeftTemporaries(folder, name);
  // Private until it has the old file's owner and bits.
  std::optional<Temporary> temporary = Temporary::Create(folder, name, 0600, listable);
  if (!temporary) return IsPermissionError(errno) ? Outcome::kNotAllowed : Outcome::kFailed;
  if (!TakeOwnerGroupAttributesAndMode(temporary->fd(), file.get(), old)) {
    return Outcome::kNotAllowed;
  }
  if (!temporary->WriteAndFlush(bytes)) return Outcome::kFailed;
  // The lock of a save writing the old file in place: the rename never lands between that
  // save's look at the name and its write, which would go to a file no longer named so.
  if (LockBefore(file.get(), LOCK_EX, deadline) == Locked::kTimedOut) return Outcome::kFailed;
  if (!StillNamed(file.get(), target)) return Outcome::kTryAgain;
  if (!temporary->RenameOver(target)) {
    return IsPermissionError(errno) ? Outcome::kNotAllowed : Outcome::kFailed;
  }
  file.Close();
  return temporary->FlushFolderAndClose(folder) ? Outcome::kDone : Outcome::kFailed;
}

Outcome CreateNew(const fs::path& target, std::span<const std::uint8_t> bytes) {
  const fs::path folder = FolderOf(target);
  const std::string name = target.filename().string();
  const bool listable = RemoveLeftTemporaries(folder, name);
  // The umask's mode, as any program's new file has.
  std::optional<Temporary> temporary = Temporary::Create(folder, name, 0666, listable);
  if (!temporary || !temporary->WriteAndFlush(bytes)) return Outcome::kFailed;
  // A file another save created meanwhile may be one that a third writes in place.
  if (!temporary->RenameToNew(target)) {
    return errno == EEXIST ? Outcome::kTryAgain : Outcome::kFailed;
  }
  return temporary->FlushFolderAndClose(folder) ? Outcome::kDone : Outcome::kFailed;
}

// The plain save's write, on the file already open for writing: cut to length 0, written
// and flushed. The file's lock is held from the look at its name until the bytes are
// written, so that loaders and other saves find the whole of one save; the flush needs no
// lock, as every reader finds the written bytes already.
Outcome WriteInPlace(Descriptor& file, const fs::path& target, std::span<const std::uint8_t> bytes,
                     Clock::time_point deadline) {
  const Locked locked = LockBefore(file.get(), LOCK_EX, deadline);
  if (locked == Locked::kTimedOut) return Outcome::kFailed;
  if (!StillNamed(file.get(), target)) return Outcome::kTryAgain;
  int cut = 0;
  do {
    cut = ftruncate(file.get(), 0);
  } while (cut != 0 && errno == EINTR);
  bool written = cut == 0 && WriteAll(file.get(), bytes);
  if (locked == Locked::kYes) Unlock(file.get());
  written = written && fsync(file.get()) == 0;
  return file.Close() && written ? Outcome::kDone : Outcome::kFailed;
}

Outcome SaveOnce(const fs::path& path, std::span<const std::uint8_t> bytes,
                 Clock::time_point deadline) {
  const std::optional<fs::path> target = FinalTarget(path);
  if (!target) return Outcome::kFailed;
  struct stat status {};
  if (lstat(target->c_str(), &status) != 0) {
    return errno == ENOENT ? CreateNew(*target, bytes) : Outcome::kFailed;
  }
  // The plain save opened the file for writing; this opens it so too, without cutting it and
  // without waiting, so that whatever stops a write (permission bits, a read-only mount, an
  // immutable flag, a security policy) stops the save before anything is written. Only a
  // regular file is opened at all.
  if (!S_ISREG(status.st_mode)) return Outcome::kFailed;
  Descriptor file(open(target->c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
  if (!file.valid() || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      IsForeignHardLink(*target, status)) {
    return Outcome::kFailed;
  }
  const Outcome replaced = ReplaceExisting(*target, file, status, bytes, deadline);
  return replaced == Outcome::kNotAllowed ? WriteInPlace(file, *target, bytes, deadline) : replaced;
}

}  // namespace

bool SaveFileBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const auto deadline = Clock::now() + kFileLockWait;
  for (;;) {
    const Outcome outcome = SaveOnce(path, bytes, deadline);
    if (outcome != Outcome::kTryAgain) return outcome == Outcome::kDone;
    if (Clock::now() >= deadline) return false;
  }
}
