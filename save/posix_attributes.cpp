#include "save/posix_attributes.h"

#include <cerrno>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

#if __has_include(<sys/xattr.h>)
#include <sys/xattr.h>
#define QUB_HAS_XATTR 1
#endif

namespace {

#ifdef QUB_HAS_XATTR

bool NoAttributesHere(int error) {
  return error == ENOTSUP || error == ENOSYS;
}

// Reads a list or a value whose size may change between asking and reading.
template <typename Read>
std::optional<std::string> ReadGrowing(Read read) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = read(nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string buffer(static_cast<std::size_t>(size), '\0');
    const ssize_t got = read(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(static_cast<std::size_t>(got));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

// The names of fd's attributes; an empty set on a file system without them.
std::optional<std::set<std::string>> Names(int fd) {
  const auto list =
      ReadGrowing([fd](char* buffer, std::size_t size) { return flistxattr(fd, buffer, size); });
  if (!list) {
    if (NoAttributesHere(errno)) return std::set<std::string>{};
    return std::nullopt;
  }
  std::set<std::string> names;
  for (std::size_t at = 0; at < list->size();) {
    const std::size_t end = list->find('\0', at);
    const std::size_t stop = end == std::string::npos ? list->size() : end;
    if (stop > at) names.insert(list->substr(at, stop - at));
    at = stop + 1;
  }
  return names;
}

std::optional<std::string> Value(int fd, const std::string& name) {
  return ReadGrowing([fd, &name](char* buffer, std::size_t size) {
    return fgetxattr(fd, name.c_str(), buffer, size);
  });
}

#endif

}  // namespace

bool CopyExtendedAttributes([[maybe_unused]] int from, [[maybe_unused]] int to) {
#ifdef QUB_HAS_XATTR
  const auto wanted = Names(from);
  const auto present = Names(to);
  if (!wanted || !present) return false;
  for (const std::string& name : *wanted) {
    const auto value = Value(from, name);
    if (!value) return false;
    // A label the new file got already (the folder's security label) need not be set, and
    // this user might not be allowed to set it.
    if (present->contains(name) && Value(to, name) == value) continue;
    if (fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  for (const std::string& name : *present) {
    if (!wanted->contains(name) && fremovexattr(to, name.c_str()) != 0) return false;
  }
#endif
  return true;
}
