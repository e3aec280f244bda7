#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Replaces the file at path by bytes so that a reader finds either the old file or the
// complete new one, never a part:
//  - an existing file must be a regular file that this process may open for writing
//    (permission bits, a read-only mount, an immutable flag): else false before anything
//    is written, as the plain open for writing it stands in for would fail;
//  - the bytes go to the temporary TemporaryPathFor(target) beside the target (a stale one
//    left by a cut-short save is removed first; no other name is ever touched), are flushed
//    to the disk, take the old file's permission bits (and its owner and group where the
//    process may set them; a new file gets the umask's mode), and the temporary is renamed
//    over the target, whose folder is then flushed too;
//  - a symbolic link stays: its final target is the file replaced, in the target's folder
//    (on POSIX systems; on Windows, where making a link takes a privilege, a link at path
//    is replaced like a file);
//  - a file with several hard links is replaced under this name only: the other names keep
//    the old bytes (writing in place would keep the links but lose the whole-or-nothing).
// False when any step fails; the temporary is then removed and the old file is as it was.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The one temporary name a replace of target uses: the target's name with ".tmp" added.
inline std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  std::filesystem::path name = target.filename();
  name += ".tmp";
  return target.parent_path() / name;
}
