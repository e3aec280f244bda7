#include "save/atomic_write.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

// Standard C++ can flush a stream to the system but not the system's cache to the disk; the
// one call that does differs between POSIX and Windows, and is all that lies outside std.
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#elif __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Enough tries to step past names left by an earlier save that was cut short.
constexpr int kTemporaryNameTries = 8;

fs::path TemporaryNameFor(const fs::path& path, unsigned long long salt) {
  fs::path name = path.filename();
  name += "." + std::to_string(salt) + ".tmp";
  return path.parent_path() / name;
}

// Opens a file that must not exist yet ("x"), so that no other file is ever overwritten.
std::FILE* CreateNewFile(const fs::path& path) {
#if defined(_WIN32)
  // The system C runtime of Windows does not know the "x" mode; _O_EXCL says the same.
  const int fd =
      _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

bool FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#if defined(_WIN32)
  return _commit(_fileno(file)) == 0;
#elif __has_include(<unistd.h>)
  return fsync(fileno(file)) == 0;
#else
  return true;
#endif
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const auto salt =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  fs::path temporary;
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < kTemporaryNameTries && file == nullptr; ++attempt) {
    temporary = TemporaryNameFor(path, salt + static_cast<unsigned long long>(attempt));
    file = CreateNewFile(temporary);
  }
  if (file == nullptr) return false;

  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = written && FlushToDisk(file);
  written = std::fclose(file) == 0 && written;

  std::error_code error;
  if (written) fs::rename(temporary, path, error);
  if (!written || error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}
