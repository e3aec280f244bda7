#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>

// The rules by which saves and loads reach the quick-save file on POSIX systems, one place
// for both, so that a load follows nothing that a save would refuse.

// The file that an open of path reaches, found as the system's own walk finds it: name by
// name, each symbolic link met (in the folders on the way as at the end) read in place of
// its name, ".." going up from the folder reached. The result holds no link; the file need
// not exist (a dangling link names the file to create), but its folder must. Nothing when
// the walk meets more links than the system follows, a name it cannot look at, or a link
// that may not be followed: in a sticky world-writable folder, where anyone may plant a
// link, a link is followed only when it belongs to this user or to the folder's owner (the
// system's fs.protected_symlinks, whatever that setting is).
std::optional<std::filesystem::path> FinalTarget(const std::filesystem::path& path);

// Whether the regular file target, of the given status, may be a hard link another user
// planted: it has several names and lies in a sticky world-writable folder that this user
// does not own, where anyone may link someone else's file under a name of his choosing (the
// system's fs.protected_hardlinks stops that only where it is set). Such a file is neither
// written nor read.
bool IsForeignHardLink(const std::filesystem::path& target, const struct stat& status);
