#include <windows.h>

#include <cstdint>

#include "save/regular_file.h"

namespace {

// How long a read waits while a save replaces the file: a few tries a frame.
constexpr int kOpenTries = 100;
constexpr DWORD kOpenPauseMs = 10;

// The file opened for reading, sharing everything so that a save may replace it meanwhile.
// A file in the middle of its replacement answers access denied or a sharing violation for
// a moment: tried again for a while.
HANDLE OpenForReading(const std::filesystem::path& path) {
  for (int attempt = 0;; ++attempt) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD why = GetLastError();
    if ((why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION) ||
        attempt + 1 >= kOpenTries) {
      return INVALID_HANDLE_VALUE;
    }
    Sleep(kOpenPauseMs);
  }
}

}  // namespace

// Windows has no FIFOs or devices among the files of a folder, so the regular-file check
// guards against directories and sizes only; the read is the same bounded one.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  LARGE_INTEGER size{};
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file, &information) &&
      !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && GetFileSizeEx(file, &size) &&
      size.QuadPart >= 0 && static_cast<std::uintmax_t>(size.QuadPart) <= maxBytes) {
    // One byte more than allowed shows a file that grew since.
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    std::size_t count = 0;
    bool failed = false;
    while (count < bytes.size()) {
      DWORD n = 0;
      if (!ReadFile(file, bytes.data() + count, static_cast<DWORD>(bytes.size() - count), &n,
                    nullptr)) {
        failed = true;
      }
      if (failed || n == 0) break;
      count += n;
    }
    if (!failed && count <= maxBytes) {
      bytes.resize(count);
      result = std::move(bytes);
    }
  }
  CloseHandle(file);
  return result;
}
