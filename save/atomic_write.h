#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Writes bytes as the file at path, for any number of programs saving and loading there at
// once. Where the folder allows it the file is replaced whole: a reader finds the old file
// or the complete new one, never a part, and a kill at any moment leaves a whole file.
//  - An existing file must be a regular file that this process may open for writing
//    (permission bits, a read-only mount, an immutable flag): else false before anything
//    is written, as the plain open for writing it stands in for would fail.
//  - Symbolic links are followed as the system follows them for that open, its rule for
//    shared folders included whatever the system's setting: in a sticky world-writable
//    folder a link owned by neither this user nor the folder's owner is not followed
//    (false, nothing written). A link that is followed stays; its target is the file
//    written. In such a folder that is not this user's, a file with several hard links is
//    not written either (anyone there may link another's file under the name).
//  - Replacing: the bytes go to a temporary of a name of its own beside the target (created
//    exclusively, so savers never share one), are flushed, take the old file's owner, group,
//    extended attributes (its ACL among them) and permission bits, and the temporary is
//    renamed over the target, whose folder is then flushed (a folder that cannot be read is
//    flushed with its whole file system). A new file gets the umask's mode.
//  - Where a replace cannot keep all of those (an owner, group or attribute this user may
//    not give), or the folder does not allow it (not writable, or another user's file in a
//    sticky folder), the file is written in place instead (opened, cut to length 0,
//    written, flushed), as the plain save does.
//  - Every save takes the target's own lock before it changes what the name holds: a write
//    in place from its look at the name until its bytes are written, a replace around its
//    rename. A save that finds another file under the name once it has the lock starts
//    again on that file. All its waits together are bounded (kFileLockWait); past that,
//    false.
//  - A file with several hard links is replaced under this name only: the other names keep
//    the old bytes (writing in place would keep the links but lose the whole-or-nothing).
//  - A temporary left by a save that was killed is removed by a later save; only regular
//    files of this user named as this program names its temporaries, and held by no save
//    at work, are ever removed. A folder that cannot be listed is searched by the names
//    saves there take first.
// False when any step fails; the old file is then as it was.
bool SaveFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The temporaries of a save of the file named target: "." target ".qub-" then eight letters
// or digits of its own, then ".tmp".
inline constexpr std::string_view kTemporaryInfix = ".qub-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr std::size_t kTemporaryUniqueLength = 8;

inline std::string TemporaryNameFor(std::string_view target, std::string_view unique) {
  std::string name = ".";
  name.append(target).append(kTemporaryInfix).append(unique).append(kTemporarySuffix);
  return name;
}

inline bool IsTemporaryNameFor(std::string_view target, std::string_view name) {
  const std::string prefix = "." + std::string(target) + std::string(kTemporaryInfix);
  if (name.size() != prefix.size() + kTemporaryUniqueLength + kTemporarySuffix.size() ||
      !name.starts_with(prefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  for (const char c : name.substr(prefix.size(), kTemporaryUniqueLength)) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The unique part of a temporary's name drawn from a number.
inline std::string TemporaryUniquePart(std::uint64_t random) {
  constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string unique;
  for (std::size_t i = 0; i < kTemporaryUniqueLength; ++i) {
    unique += kAlphabet[random % kAlphabet.size()];
    random /= kAlphabet.size();
  }
  return unique;
}
