/*
 * Runs a test body in a forked child, which sends its report back through a pipe while the parent
 * reads against a deadline. Whichever way the reading ends, the parent then reaps the child and
 * turns its status into the outcome. The user functions share UnprivilegedUser(), so a file handed
 * over belongs to the same user a child becomes.
 */
#include "tests/support/child_process.h"

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace testing_support {

namespace {

// A write may take only part of the text, so the loop goes on from what was accepted; an
// interrupted write is retried.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body,
                        std::chrono::milliseconds timeout) {
  ChildOutcome outcome;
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
  // The parent must drop its own write end, or read would never see end of file and each run would
  // last until the timeout.
  close(fds[1]);
  // One fixed deadline for the whole run: output and interrupted calls do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    // poll treats a negative timeout as no limit, so once the time is used up it is skipped and 0
    // stands for a timeout.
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
  // A child killed by a signal before reporting would otherwise look like a body whose checks all
  // held, since an empty report means success.
  if (!outcome.timedOut && !outcome.exited && outcome.report.empty()) {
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
  // The order matters: after setuid the process may no longer change its groups. Clearing the
  // supplementary groups keeps root's from still granting access.
  return setgroups(0, nullptr) == 0 && setgid(user.gid) == 0 && setuid(user.uid) == 0 &&
         geteuid() == user.uid;
}

void GiveToUnprivilegedUser(const std::string& path) {
  if (!RunningAsRoot()) return;
  const UserIds user = UnprivilegedUser();
  [[maybe_unused]] const int ignored = lchown(path.c_str(), user.uid, user.gid);
}

}  // namespace testing_support
