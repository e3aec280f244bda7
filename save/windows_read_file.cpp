#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "save/regular_file.h"

// Windows has no FIFOs or devices among the files of a folder, so the regular-file check
// guards against directories and sizes only; the read is the same bounded one.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes) {
  const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY);
  if (fd < 0) return std::nullopt;
  struct _stat64 status {};
  std::optional<std::vector<std::uint8_t>> result;
  if (_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG && status.st_size >= 0 &&
      static_cast<std::uintmax_t>(status.st_size) <= maxBytes) {
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    std::size_t count = 0;
    bool failed = false;
    while (count < bytes.size()) {
      const int n = _read(fd, bytes.data() + count, static_cast<unsigned>(bytes.size() - count));
      if (n < 0) failed = true;
      if (n <= 0) break;
      count += static_cast<std::size_t>(n);
    }
    if (!failed && count <= maxBytes) {
      bytes.resize(count);
      result = std::move(bytes);
    }
  }
  _close(fd);
  return result;
}
