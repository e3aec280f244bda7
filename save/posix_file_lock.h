#pragma once

#include <chrono>

// The lock that every saver and loader of this program takes on the quick-save file itself
// (flock): shared to read it, exclusive to cut and write it in place or to rename another
// file over it. Every wait for it is bounded, so that a stopped or stuck program holding it
// makes the others give up, not hang.
enum class Locked {
  kYes,
  kNoLocksHere,  // a file system without locks: the caller goes on unlocked
  kTimedOut,     // someone held it until the deadline
};

// Tries for the lock (LOCK_SH or LOCK_EX) on the open file fd until deadline.
Locked LockBefore(int fd, int operation, std::chrono::steady_clock::time_point deadline);

// Tries once: a lock that someone else holds is never waited for.
Locked LockNow(int fd, int operation);

void Unlock(int fd);

// How long a save or a load waits, in all, for the others working on the same file.
inline constexpr auto kFileLockWait = std::chrono::seconds(2);
