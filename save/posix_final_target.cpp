/*
 * Resolves a path to a name free of links, and judges hard links for the caller. FinalTarget moves
 * names from the front of names onto reached; a link must pass MayFollow before ReadLink supplies
 * its text. The answer holds only for the moment of the walk, so callers open it with O_NOFOLLOW
 * and check the descriptor again.
 */
#include "save/posix_final_target.h"

#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string>

namespace {

namespace fs = std::filesystem;

// As many links in a row as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

fs::path FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool IsSharedFolder(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

bool MayFollow(const fs::path& link, const struct stat& linkStatus) {
  struct stat folder {};
  if (stat(FolderOf(link).c_str(), &folder) != 0) return false;
  return !IsSharedFolder(folder) || linkStatus.st_uid == geteuid() ||
         linkStatus.st_uid == folder.st_uid;
}

std::optional<std::string> ReadLink(const fs::path& link, const struct stat& status) {
  // One byte more than lstat reported: readlink cuts silently, so a full buffer means the link
  // grew since, and it is refused.
  std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
  const ssize_t length = readlink(link.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

}  // namespace

std::optional<fs::path> FinalTarget(const fs::path& path) {
  std::deque<fs::path> names(path.begin(), path.end());
  fs::path reached = path.is_absolute() ? path.root_path() : fs::path();
  int hops = 0;
  while (!names.empty()) {
    const fs::path name = names.front();
    names.pop_front();
    if (name.empty() || name == "." || name == reached.root_path()) continue;
    if (name == "..") {
      // With no named folder to leave, ".." is kept, so "../../a" reaches "../..". At the root it
      // changes nothing.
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
    // Counted over the whole walk, so two links naming each other end at the 41st hop.
    if (++hops > kMaxLinkHops || !MayFollow(next, status)) return std::nullopt;
    const std::optional<std::string> link = ReadLink(next, status);
    if (!link || link->empty()) return std::nullopt;
    const fs::path linked(*link);
    // The link's names go before those left: for "a/b" with a linked to "x/y", names becomes x, y,
    // b. A relative link goes on from the folder holding it.
    names.insert(names.begin(), linked.begin(), linked.end());
    if (linked.is_absolute()) reached = linked.root_path();
  }
  return reached;
}

bool IsForeignHardLink(const fs::path& target, const struct stat& status) {
  if (!S_ISREG(status.st_mode) || status.st_nlink <= 1) return false;
  struct stat folder {};
  // A folder that cannot be looked at counts as foreign.
  if (stat(FolderOf(target).c_str(), &folder) != 0) return true;
  return IsSharedFolder(folder) && folder.st_uid != geteuid();
}
