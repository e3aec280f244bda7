#include "save/posix_file_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <thread>

Locked LockNow(int fd, int operation) {
  for (;;) {
    if (flock(fd, operation | LOCK_NB) == 0) return Locked::kYes;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? Locked::kTimedOut : Locked::kNoLocksHere;
  }
}

Locked LockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const Locked result = LockNow(fd, operation);
    if (result != Locked::kTimedOut || std::chrono::steady_clock::now() >= deadline) {
      return result;
    }
    // The holders keep it for a write of at most a few hundred bytes: a short pause keeps
    // the waiter's chances up against other waiters.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void Unlock(int fd) {
  while (flock(fd, LOCK_UN) != 0 && errno == EINTR) {
  }
}
