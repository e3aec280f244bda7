/*
 * Runs test bodies and whole programs in forked processes and bounds the wait for them. RunInChild
 * gets the body's report through a pipe: the parent reads until end of file or the deadline, and
 * only then reaps the child. Program forks and execs, then keeps the process id, which Signal,
 * Wait and the destructor share until the child is reaped. Both ways of changing user take their
 * groups first and the user id last.
 */
#include "tests/support/child_process.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <thread>

namespace testing_support {

namespace {

// A write may take only part of the text, so it goes on from done. Any error but an interruption
// ends it, and the reader gets what was sent so far.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The threads of this process, from the system's own list of them.
int ThreadCount() {
  std::error_code error;
  int count = 0;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    ++count;
  }
  return count;
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body,
                        std::chrono::milliseconds timeout) {
  ChildOutcome outcome;
  if (ThreadCount() > 1) {
    outcome.report = "RunInChild called from a process of several threads";
    return outcome;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    outcome.report = "pipe failed";
    return outcome;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    outcome.report = "fork failed";
    return outcome;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    // No exception may leave this block: it would unwind into the test's own callers, and the
    // child would carry on with the test run as a second copy.
    try {
      report = body();
    } catch (const std::exception& e) {
      report = std::string("exception: ") + e.what();
    } catch (...) {
      report = "exception";
    }
    WriteAll(fds[1], report);
    close(fds[1]);
    _exit(0);  // no atexit handlers of the test process
  }
  // While the parent held a write end of its own, read would never report end of file, even after
  // the child had gone.
  close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    // Worked out afresh each round, so that many small reads or interruptions cannot stretch the
    // timeout. Less than a whole millisecond left counts as 0 and ends the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    const int ready = left.count() > 0 ? poll(&p, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      outcome.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.report.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.exited = WIFEXITED(status);
  outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
  if (outcome.timedOut) {
    outcome.report = "timed out after " + std::to_string(timeout.count()) + " ms" +
                     (outcome.report.empty() ? "" : ": " + outcome.report);
  } else if (!outcome.exited && outcome.report.empty()) {
    // A child that crashed before writing would otherwise leave an empty report, which means
    // success.
    outcome.report = "child ended by signal " + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

bool RunningAsRoot() {
  return geteuid() == 0;
}

UserIds UnprivilegedUser() {
  if (!RunningAsRoot()) return {geteuid(), getegid()};
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

bool BecomeUnprivileged() {
  if (!RunningAsRoot()) return true;
  const UserIds user = UnprivilegedUser();
  // Groups and group id go first, since changing them needs the root rights that setuid gives up.
  return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0 &&
         geteuid() == user.uid;
}

void GiveToUnprivilegedUser(const std::string& path) {
  if (!RunningAsRoot()) return;
  const UserIds user = UnprivilegedUser();
  [[maybe_unused]] const int ignored = lchown(path.c_str(), user.uid, user.gid);
}

Program::Program(const ProgramStart& start) {
  // Everything the child needs is made before the fork: between fork and exec it only
  // makes system calls.
  std::vector<char*> argv;
  // The pointers reach into start.argv, which outlives the exec call; execv wants non-const
  // pointers but does not write through them.
  for (const std::string& argument : start.argv)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string folder = start.folder.string();
  const std::string input = start.input.string();
  const std::string output = start.output.string();
  pid_ = fork();
  if (pid_ != 0) return;
  // Opened before the change of user and folder: with the test's own rights, and relative to the
  // test's folder.
  const int in = open(input.c_str(), O_RDONLY);
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Each stage that fails before the program runs has its own exit status: 126 for the files, 125
  // for the user, 124 for the folder, 127 for the exec.
  if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(126);
  if (start.user && (setgroups(start.groups.size(), start.groups.data()) != 0 ||
                     setgid(start.user->gid) != 0 || setuid(start.user->uid) != 0)) {
    _exit(125);
  }
  if (chdir(folder.c_str()) != 0) _exit(124);
  execv(argv[0], argv.data());
  _exit(127);
}

Program::~Program() {
  if (pid_ > 0 && !reaped_) {
    Signal(SIGKILL);
    Wait(std::chrono::steady_clock::now());
  }
}

void Program::Signal(int signal) const {
  // Once reaped, the process id may belong to another process, so it is not signalled again.
  if (pid_ > 0 && !reaped_) kill(pid_, signal);
}

int Program::Wait(std::chrono::steady_clock::time_point deadline) {
  if (pid_ <= 0) return -1;
  int status = 0;
  for (;;) {
    // WNOHANG keeps the wait from blocking past the deadline. After the kill the loop goes on
    // until the child has been reaped.
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_ || (done < 0 && errno != EINTR)) break;
    if (std::chrono::steady_clock::now() > deadline && !timedOut_) {
      timedOut_ = true;
      kill(pid_, SIGKILL);
      kill(pid_, SIGCONT);  // a stopped child dies only once it goes on
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  reaped_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CpuHog::CpuHog(int perCore) {
  // hardware_concurrency may return 0 when unknown, which counts as one core. With perCore 3, 8
  // cores get 24 shells.
  const int count = perCore * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int i = 0; i < count; ++i) {
    ProgramStart spinner;
    spinner.argv = {"/bin/sh", "-c", "while :; do :; done"};
    spinners_.push_back(std::make_unique<Program>(spinner));
  }
}

}  // namespace testing_support
