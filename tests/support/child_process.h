#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Running a piece of a test in a forked child: for what must not hang the test run (a bounded
// wait, the child killed when it runs over), and for what must not touch the test process
// (another user, a private mount namespace, a changed umask). And starting other programs
// as other users.
namespace testing_support {

struct ChildOutcome {
  bool timedOut = false;  // killed after the time given
  bool exited = false;    // ended by _exit, with exitCode
  int exitCode = -1;
  std::string report;  // what the body returned: empty when all its checks held
};

// Runs body in a child process and waits for it at most timeout. The body reports failed
// checks as text (gtest assertions made in a child are lost with it); a child that timed
// out, or could not be started, has a report saying so, so that a test that checks the
// report for "" cannot pass without its body. The child is a forked copy of the test, so this
// is only for a test process of one thread: where other threads run, one of them may hold a
// lock (the allocator's, a sanitizer's) that the copy would wait on for ever, and the call
// refuses with a report instead. Work alongside other work belongs in a Program.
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

// How to start a program: its arguments (the first one its path), its working folder, the
// files of its standard input and output, and, when given, the user and groups it runs as.
struct ProgramStart {
  std::vector<std::string> argv;
  std::filesystem::path folder = ".";
  std::filesystem::path input = "/dev/null";
  std::filesystem::path output = "/dev/null";
  std::optional<UserIds> user;
  std::vector<gid_t> groups;  // the supplementary groups of user
};

// A program started afresh (fork, then exec at once: nothing of the test runs in the child),
// killed and reaped with its owner if it is still running.
class Program {
 public:
  explicit Program(const ProgramStart& start);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit status; -1 when it died of a signal, also the kill it gets at the deadline.
  int Wait(std::chrono::steady_clock::time_point deadline);
  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const;
  bool TimedOut() const { return timedOut_; }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool timedOut_ = false;
};

// Processes that keep every core busy for as long as the object lives: several times as many
// as there are cores, so that a test runs as on a machine under heavy load.
class CpuHog {
 public:
  explicit CpuHog(int perCore = 3);

 private:
  std::vector<std::unique_ptr<Program>> spinners_;
};

}  // namespace testing_support
