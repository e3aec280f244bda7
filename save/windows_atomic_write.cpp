#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <system_error>

#include "save/atomic_write.h"

namespace {

namespace fs = std::filesystem;

// The plain save opened the file for writing: a read-only file, or one the user's rights do
// not let him write, fails here before anything is written. Only a regular file is opened.
bool ExistingTargetIsWritable(const fs::path& path, bool& exists) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  exists = status.type() != fs::file_type::not_found;
  if (!exists) return true;
  if (error || !fs::is_regular_file(status)) return false;
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_BINARY);
  if (fd < 0) return false;
  _close(fd);
  return true;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int n = _write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
  bool exists = false;
  if (!ExistingTargetIsWritable(path, exists)) return false;

  const fs::path temporary = TemporaryPathFor(path);
  _wunlink(temporary.c_str());  // a stale one from a save that was cut short
  // The system C runtime of Windows does not know the "x" mode; _O_EXCL says the same.
  const int fd =
      _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes) && _commit(fd) == 0;
  written = _close(fd) == 0 && written;
  // Windows cannot flush a folder; writing the rename through is its way of the same.
  if (!written || !MoveFileExW(temporary.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    _wunlink(temporary.c_str());
    return false;
  }
  return true;
}
