#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <sys/types.h>

// Running a piece of a test in a forked child: for what must not hang the test run (a bounded
// wait, the child killed when it runs over), and for what must not touch the test process
// (another user, a private mount namespace, a changed umask).
namespace testing_support {

struct ChildOutcome {
  bool timedOut = false;  // killed after the time given
  bool exited = false;    // ended by _exit, with exitCode
  int exitCode = -1;
  std::string report;  // what the body returned: empty when all its checks held
};

// Runs body in a child process and waits for it at most timeout. The body reports failed
// checks as text (gtest assertions made in a child are lost with it).
ChildOutcome RunInChild(const std::function<std::string()>& body,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30));

// The user a test becomes so that permission bits hold for it: nobody when the tests run
// as root, else the user running them.
struct UserIds {
  uid_t uid;
  gid_t gid;
};
bool RunningAsRoot();
UserIds UnprivilegedUser();
// In a child only: becomes UnprivilegedUser() for good. False when that fails.
bool BecomeUnprivileged();
// Hands a file (not following a symbolic link) to UnprivilegedUser(); nothing when not root.
void GiveToUnprivilegedUser(const std::string& path);

}  // namespace testing_support
