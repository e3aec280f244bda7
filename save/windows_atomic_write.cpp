#include <windows.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "save/atomic_write.h"

namespace {

namespace fs = std::filesystem;

// How long a save waits for the target while another program holds it open (a loader
// reading it, a save replacing it): a few tries a frame, then "Couldn't Save".
constexpr int kReplaceTries = 200;
constexpr DWORD kReplacePauseMs = 10;

// The plain save opened the file for writing: a read-only file, or one the user's rights do
// not let him write, fails here before anything is written. Only a regular file is opened.
// Sharing everything, the look does not stand in the way of a loader or another save.
bool ExistingTargetIsWritable(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return true;
  if (error || !fs::is_regular_file(status)) return false;
  for (int attempt = 0; attempt < kReplaceTries; ++attempt) {
    const HANDLE probe = CreateFileW(path.c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      return true;
    }
    const DWORD why = GetLastError();
    if (why == ERROR_FILE_NOT_FOUND) return true;  // replaced and gone meanwhile
    if (why != ERROR_SHARING_VIOLATION && why != ERROR_ACCESS_DENIED) return false;
    // Access denied is also what a file in the middle of its replacement answers.
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
      return false;
    Sleep(kReplacePauseMs);
  }
  return false;
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(bytes.size() - done);
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// A name of plain letters, digits and marks as it is; nothing for any other name, which is
// then no temporary of a save.
std::optional<std::string> PlainName(const std::wstring& name) {
  std::string plain;
  for (const wchar_t c : name) {
    if (c == 0 || c >= 0x80) return std::nullopt;
    plain += static_cast<char>(c);
  }
  return plain;
}

// Temporaries that saves killed on the way left behind. A save's own temporary is open,
// shared with nobody, until it has become the target, so the delete fails for it.
void RemoveLeftTemporaries(const fs::path& folder, const std::wstring& target) {
  const std::optional<std::string> targetName = PlainName(target);
  if (!targetName) return;
  WIN32_FIND_DATAW found{};
  const fs::path pattern = folder / (L"." + target + L".qub-*.tmp");
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::optional<std::string> name = PlainName(found.cFileName);
    if (!name || !IsTemporaryNameFor(*targetName, *name)) continue;
    DeleteFileW((folder / found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// A temporary beside the target under a name of its own, created new and shared with nobody.
HANDLE CreateTemporary(const fs::path& folder, const std::wstring& target) {
  const std::optional<std::string> targetName = PlainName(target);
  if (!targetName) return INVALID_HANDLE_VALUE;
  std::random_device random;
  std::uniform_int_distribution<std::uint64_t> draw;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string unique = TemporaryUniquePart(draw(random));
    const fs::path path = folder / TemporaryNameFor(*targetName, unique);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The open temporary renamed over target, which a loader or another save may hold open for
// a moment: tried again for a while.
bool RenameOver(HANDLE file, const fs::path& target) {
  const std::wstring name = target.wstring();
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(WCHAR));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(WCHAR));
  std::memcpy(rename->FileName, name.c_str(), name.size() * sizeof(WCHAR));
  for (int attempt = 0; attempt < kReplaceTries; ++attempt) {
    if (SetFileInformationByHandle(file, FileRenameInfo, rename,
                                   static_cast<DWORD>(buffer.size()))) {
      return true;
    }
    const DWORD why = GetLastError();
    if (why != ERROR_ACCESS_DENIED && why != ERROR_SHARING_VIOLATION) return false;
    Sleep(kReplacePauseMs);
  }
  return false;
}

void DeleteOnClose(HANDLE file) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

// Windows makes links only with a privilege, so a link at path is replaced like a file, and
// a new file takes the folder's rights as any program's new file does.
bool SaveFileBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
  if (!ExistingTargetIsWritable(path)) return false;
  std::error_code error;
  const fs::path target = fs::absolute(path, error);
  if (error) return false;
  const fs::path folder = target.parent_path();
  const std::wstring name = target.filename().wstring();
  RemoveLeftTemporaries(folder, name);
  const HANDLE file = CreateTemporary(folder, name);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Windows cannot flush a folder; the rename of a flushed file is its way of the same.
  const bool saved = WriteAll(file, bytes) && FlushFileBuffers(file) && RenameOver(file, target);
  if (!saved) DeleteOnClose(file);
  return CloseHandle(file) && saved;
}
