// Saving and loading against what a real folder can hold at the save file's name: FIFOs,
// sockets, devices, links, files the user may not read or write, read-only and full file
// systems. Each case runs in a child process of its own (a FIFO must not hang the run, a
// mount must not outlive the case), and checks the result, the game, the bytes and mode of
// what the name reaches afterwards and the folder's listing.
//
// The tests run as root in CI, and permission bits do not stop root: the cases about them
// run the save or load as an unprivileged user (nobody) on files handed to that user, and
// the cases of a shared folder (sticky and writable by all, as the system's temporary folder)
// as nobody among files of a second user. Mounting a small tmpfs, or making another user's
// files, needs root; without it those cases are skipped.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/game_difference.h"
#include "tests/save/quick_save_at_path.h"
#include "tests/save/save_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/position.h"

namespace {

namespace fs = std::filesystem;
using save_test::Bytes;
using testing_support::RunningAsRoot;
using testing_support::SortedNames;

constexpr mode_t kCaseUmask = 027;   // a new file is 0640
constexpr uid_t kOtherUser = 12345;  // a second user beside nobody, in a shared folder
constexpr gid_t kOtherGroup = 12345;
// A case's report that starts so is a reason to skip it, not a failure.
constexpr std::string_view kSkip = "skip: ";

// The folder of the save, and a second folder for the targets of links.
struct Places {
  fs::path dir;
  fs::path other;
  fs::path save() const { return dir / QuickSaveFileName; }
};

const Bytes kOldSave = save_test::FileBytes(1, {{0, 1, 1}, {1, 2, 2}});

Game GameToSave() {
  Game game;
  testing_support::PlacePoles(game, "05af");
  return game;
}

void Write(const fs::path& path, const Bytes& bytes, mode_t mode) {
  save_test::WriteBytes(path, bytes);
  chmod(path.c_str(), mode);
}

void MakeSocket(const fs::path& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(fd);
}

std::optional<struct stat> StatOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

// What the save's name reaches (links followed): its kind, and for a regular file its
// first bytes, size, permission bits and owner.
struct Reached {
  std::string kind = "missing";
  Bytes bytes;
  mode_t mode = 0;
  off_t size = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

Reached WhatIsAt(const fs::path& path) {
  Reached reached;
  const auto status = StatOf(path);
  if (!status) return reached;
  reached.kind = S_ISREG(status->st_mode)    ? "file"
                 : S_ISDIR(status->st_mode)  ? "directory"
                 : S_ISFIFO(status->st_mode) ? "fifo"
                 : S_ISSOCK(status->st_mode) ? "socket"
                 : S_ISCHR(status->st_mode)  ? "device"
                                             : "other";
  reached.mode = status->st_mode & 07777;
  reached.owner = status->st_uid;
  reached.group = status->st_gid;
  reached.size = status->st_size;
  if (reached.kind == "file") {
    // The head is enough to compare, and a sparse tebibyte is not read whole.
    std::ifstream in(path, std::ios::binary);
    reached.bytes.resize(4096);
    in.read(reinterpret_cast<char*>(reached.bytes.data()), 4096);
    reached.bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  return reached;
}

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : " ") + name;
  return "{" + text + "}";
}

enum class Op { kSave, kLoad };
enum class Where {
  kAsIs,            // as the test runs
  kUnprivileged,    // the save or load as nobody when root, on files handed to nobody
  kSharedFolder,    // as nobody in a sticky folder writable by all, the files' owners as set up
                    // (root)
  kReadOnlyMount,   // a tmpfs of its own, remounted read-only after the set-up (root)
  kFullFileSystem,  // a tmpfs of one page, which the old save fills (root)
};
enum class Expect { kTrue, kFalse, kTrueForRootOnly };

struct FileCase {
  const char* name;
  Op op;
  Where where;
  void (*setUp)(const Places&);
  Expect expect;
  std::vector<std::string> listing;                // of the save's folder afterwards
  std::string (*check)(const Places&) = nullptr;   // anything else to look at; "" when fine
  void (*afterHandOver)(const Places&) = nullptr;  // owners set once nobody has the files
};

void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

// --- set-ups ----------------------------------------------------------------------------

void OldSave(const Places& p) {
  Write(p.save(), kOldSave, 0644);
}
void Nothing(const Places&) {}
void Fifo(const Places& p) {
  mkfifo(p.save().c_str(), 0644);
}
void FifoViaLink(const Places& p) {
  mkfifo((p.other / "pipe").c_str(), 0644);
  fs::create_symlink(p.other / "pipe", p.save());
}
void Directory(const Places& p) {
  fs::create_directory(p.save());
}
void Socket(const Places& p) {
  MakeSocket(p.save());
}
void DeviceViaLink(const Places& p) {
  fs::create_symlink("/dev/null", p.save());
}
void OneByteTooLong(const Places& p) {
  Bytes bytes = save_test::FileBytes(1, {});
  bytes.resize(kQuickSaveMaxBytes + 1, 0);
  Write(p.save(), bytes, 0644);
}
void SparseTebibyte(const Places& p) {
  OldSave(p);
  ASSERT_EQ(truncate(p.save().c_str(), off_t{1} << 40), 0);
}
void Unreadable(const Places& p) {
  Write(p.save(), kOldSave, 0);
}
void ReadOnlyFile(const Places& p) {
  Write(p.save(), kOldSave, 0444);
}
void PrivateFileOfNobody(const Places& p) {
  Write(p.save(), kOldSave, 0600);
  testing_support::GiveToUnprivilegedUser(p.save().string());
}
void LinkToAnotherFolder(const Places& p) {
  Write(p.other / "kept.sav", kOldSave, 0604);
  fs::create_symlink(p.other / "kept.sav", p.save());
}
void RelativeLinkChain(const Places& p) {
  Write(p.other / "kept.sav", kOldSave, 0604);
  fs::create_symlink("kept.sav", p.other / "hop");
  fs::create_symlink(fs::path("..") / p.other.filename() / "hop", p.save());
}
void DanglingLink(const Places& p) {
  fs::create_symlink(p.other / "kept.sav", p.save());
}
void LinkIntoAMissingFolder(const Places& p) {
  fs::create_symlink(p.other / "gone" / "kept.sav", p.save());
}
void LinkLoop(const Places& p) {
  fs::create_symlink(p.dir / "loop", p.save());
  fs::create_symlink(p.save(), p.dir / "loop");
}
void ReadOnlyFolder(const Places& p) {
  OldSave(p);
  chmod(p.dir.c_str(), 0555);
}
// Named as a save names its temporaries, as one killed on the way leaves it.
fs::path TemporaryLike(const Places& p, const char* unique) {
  return p.dir / TemporaryNameFor(QuickSaveFileName, unique);
}
void StaleTemporary(const Places& p) {
  OldSave(p);
  Write(TemporaryLike(p, "stale000"), Bytes(7, 0xEE), 0644);
}
void OthersOwn(const fs::path& path) {
  [[maybe_unused]] const int ignored = lchown(path.c_str(), kOtherUser, kOtherGroup);
}
void NobodysOwn(const fs::path& path) {
  testing_support::GiveToUnprivilegedUser(path.string());
}
// The user's own thesis in a folder of his, which a link of another user's points at.
void OthersLinkToTheUsersFile(const Places& p) {
  NobodysOwn(p.other);
  Write(p.other / "thesis.txt", kOldSave, 0644);
  Write(p.other / "thesis.txt.tmp", Bytes(5, 0x55), 0644);
  NobodysOwn(p.other / "thesis.txt");
  NobodysOwn(p.other / "thesis.txt.tmp");
  fs::create_symlink(p.other / "thesis.txt", p.save());
  OthersOwn(p.save());
}
void OwnLinkInSharedFolder(const Places& p) {
  NobodysOwn(p.other);
  Write(p.other / "kept.sav", kOldSave, 0604);
  NobodysOwn(p.other / "kept.sav");
  fs::create_symlink(p.other / "kept.sav", p.save());
  NobodysOwn(p.save());
}
// The user's own link, through a folder link of another user's on the way.
void OwnLinkThroughOthersFolderLink(const Places& p) {
  OwnLinkInSharedFolder(p);
  fs::remove(p.save());
  fs::create_directory_symlink(p.other, p.dir / "folder");
  OthersOwn(p.dir / "folder");
  fs::create_symlink(fs::path("folder") / "kept.sav", p.save());
  NobodysOwn(p.save());
}
void LinkBesideTheUsersTargetTmp(const Places& p) {
  Write(p.other / "game.dat", kOldSave, 0644);
  Write(p.other / "game.dat.tmp", Bytes(5, 0x55), 0644);
  fs::create_symlink(p.other / "game.dat", p.save());
}
void OthersWritableFileInSharedFolder(const Places& p) {
  Write(p.save(), kOldSave, 0666);
  OthersOwn(p.save());
}
void DirectoryNamedLikeTheOldTemporary(const Places& p) {
  OldSave(p);
  fs::create_directory(p.dir / "QuickSave.sav.tmp");
}
void DirectoryNamedLikeATemporary(const Places& p) {
  OldSave(p);
  fs::create_directory(TemporaryLike(p, "aaaaaaaa"));
}
void OthersFilesNamedLikeTemporaries(const Places& p) {
  Write(p.save(), kOldSave, 0644);
  NobodysOwn(p.save());
  for (const fs::path& name : {p.dir / "QuickSave.sav.tmp", TemporaryLike(p, "others00")}) {
    Write(name, Bytes(5, 0x55), 0644);
    OthersOwn(name);
  }
}
void InRootsGroup(const Places& p) {
  [[maybe_unused]] const int ignored = lchown(p.save().c_str(), static_cast<uid_t>(-1), 0);
  chmod(p.save().c_str(), 0660);
}
void RootsFileWritableByAll(const Places& p) {
  [[maybe_unused]] const int ignored = lchown(p.save().c_str(), 0, 0);
  chmod(p.save().c_str(), 0666);
}
void HardLink(const Places& p) {
  OldSave(p);
  fs::create_hard_link(p.save(), p.dir / "other.sav");
}
// The user's own file, of a group he is not in, linked by someone else under the save's
// name in a shared folder (where fs.protected_hardlinks is 0 anyone may link it).
void OthersHardLinkToTheUsersFile(const Places& p) {
  Write(p.other / "thesis.txt", kOldSave, 0664);
  NobodysOwn(p.other / "thesis.txt");
  [[maybe_unused]] const int ignored = lchown((p.other / "thesis.txt").c_str(), -1, 0);
  fs::create_hard_link(p.other / "thesis.txt", p.save());
}
// An access ACL (a second user may read and write, the group only read) and a user
// attribute, on the save and on a probe beside the other folder that tells whether this file
// system keeps them at all.
constexpr char kNoteName[] = "user.qub.note";
constexpr char kNote[] = "kept";
std::string AccessAcl() {
  // The system's binary form: a version, then tag, permissions and id of each entry.
  struct Entry {
    std::uint16_t tag;
    std::uint16_t perm;
    std::uint32_t id;
  };
  const std::uint32_t version = 2;
  const Entry entries[] = {
      {0x01, 6, ~0u}, {0x02, 6, 2002}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
  std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
  acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return acl;
}
void SetAclAndNote(const fs::path& path) {
  const std::string acl = AccessAcl();
  setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0);
  setxattr(path.c_str(), kNoteName, kNote, sizeof kNote - 1, 0);
}
void AclAndNote(const Places& p) {
  Write(p.save(), kOldSave, 0640);
  SetAclAndNote(p.save());
  Write(p.other / "probe", kOldSave, 0640);
  SetAclAndNote(p.other / "probe");
}
// A temporary a killed save left in a folder its owner may write but not list.
void TemporaryLeftInUnlistableFolder(const Places& p) {
  OldSave(p);
  Write(TemporaryLike(p, "unlist03"), Bytes(7, 0xEE), 0600);
}
void UnlistableFolder(const Places& p) {
  chmod(p.dir.c_str(), 0333);
}

// --- checks -----------------------------------------------------------------------------

std::string StillALinkTo(const fs::path& link, const fs::path& target) {
  if (!fs::is_symlink(fs::symlink_status(link))) return "the link was replaced";
  if (fs::read_symlink(link) != target) return "the link points elsewhere now";
  return "";
}
std::string LinkToOtherKept(const Places& p) {
  if (auto why = StillALinkTo(p.save(), p.other / "kept.sav"); !why.empty()) return why;
  if (SortedNames(p.other) != std::vector<std::string>{"kept.sav"}) {
    return "target folder holds " + Join(SortedNames(p.other));
  }
  return "";
}
std::string ChainKept(const Places& p) {
  if (auto why = StillALinkTo(p.save(), fs::path("..") / p.other.filename() / "hop");
      !why.empty()) {
    return why;
  }
  if (auto why = StillALinkTo(p.other / "hop", "kept.sav"); !why.empty()) return "hop: " + why;
  if (SortedNames(p.other) != std::vector<std::string>{"hop", "kept.sav"}) {
    return "target folder holds " + Join(SortedNames(p.other));
  }
  return "";
}
std::string OwnerKept(const Places& p) {
  const auto status = StatOf(p.save());
  const auto user = testing_support::UnprivilegedUser();
  if (!status || status->st_uid != user.uid || status->st_gid != user.gid) {
    return "owner or group not kept";
  }
  return "";
}
std::string OtherNameKeepsTheOldBytes(const Places& p) {
  if (save_test::ReadBytes(p.dir / "other.sav") != kOldSave) return "other.sav changed";
  if (fs::hard_link_count(p.save()) != 1) return "QuickSave.sav is still linked";
  return "";
}
std::string HoldsItsOwn(const fs::path& path, const Bytes& bytes) {
  return save_test::ReadBytes(path) == bytes ? "" : path.filename().string() + " changed; ";
}
std::string TheUsersFilesKept(const Places& p) {
  std::string why = StillALinkTo(p.save(), p.other / "thesis.txt");
  why += HoldsItsOwn(p.other / "thesis.txt", kOldSave);
  why += HoldsItsOwn(p.other / "thesis.txt.tmp", Bytes(5, 0x55));
  if (SortedNames(p.other) != std::vector<std::string>{"thesis.txt", "thesis.txt.tmp"}) {
    why += "the user's folder holds " + Join(SortedNames(p.other));
  }
  return why;
}
std::string KeptThroughFolderLink(const Places& p) {
  std::string why = StillALinkTo(p.save(), fs::path("folder") / "kept.sav");
  why += HoldsItsOwn(p.other / "kept.sav", kOldSave);
  if (SortedNames(p.other) != std::vector<std::string>{"kept.sav"}) {
    why += "target folder holds " + Join(SortedNames(p.other));
  }
  return why;
}
std::string TargetTmpKept(const Places& p) {
  std::string why = StillALinkTo(p.save(), p.other / "game.dat");
  why += HoldsItsOwn(p.other / "game.dat.tmp", Bytes(5, 0x55));
  if (SortedNames(p.other) != std::vector<std::string>{"game.dat", "game.dat.tmp"}) {
    why += "target folder holds " + Join(SortedNames(p.other));
  }
  return why;
}
std::string OthersFilesKept(const Places& p) {
  std::string why;
  for (const fs::path& name : {p.dir / "QuickSave.sav.tmp", TemporaryLike(p, "others00")}) {
    why += HoldsItsOwn(name, Bytes(5, 0x55));
    const auto status = StatOf(name);
    if (!status || status->st_uid != kOtherUser)
      why += name.filename().string() + " changed hands; ";
  }
  return why;
}
std::string Attribute(const fs::path& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
  return size < 0 ? "(none)" : value.substr(0, static_cast<std::size_t>(size));
}
std::string AclAndNoteKept(const Places& p) {
  if (Attribute(p.other / "probe", kNoteName) != kNote ||
      Attribute(p.other / "probe", "system.posix_acl_access") != AccessAcl()) {
    return std::string(kSkip) + "this file system keeps no ACL or user attribute";
  }
  std::string why;
  if (Attribute(p.save(), kNoteName) != kNote) why += "the user attribute is gone; ";
  if (Attribute(p.save(), "system.posix_acl_access") != AccessAcl()) why += "the ACL changed; ";
  return why;
}
std::string DeviceKept(const Places&) {
  const auto status = StatOf("/dev/null");
  return status && S_ISCHR(status->st_mode) ? "" : "/dev/null is no longer a device";
}

const std::vector<std::string> kJustTheSave{QuickSaveFileName};

const FileCase kCases[] = {
    // Loading: only a regular file of at most 129 bytes is read, nothing else is opened.
    {"load_fifo", Op::kLoad, Where::kAsIs, Fifo, Expect::kFalse, kJustTheSave},
    {"load_fifo_via_link", Op::kLoad, Where::kAsIs, FifoViaLink, Expect::kFalse, kJustTheSave},
    {"load_directory", Op::kLoad, Where::kAsIs, Directory, Expect::kFalse, kJustTheSave},
    {"load_socket", Op::kLoad, Where::kAsIs, Socket, Expect::kFalse, kJustTheSave},
    {"load_device_via_link", Op::kLoad, Where::kAsIs, DeviceViaLink, Expect::kFalse, kJustTheSave},
    {"load_one_byte_too_long", Op::kLoad, Where::kAsIs, OneByteTooLong, Expect::kFalse,
     kJustTheSave},
    {"load_sparse_tebibyte", Op::kLoad, Where::kAsIs, SparseTebibyte, Expect::kFalse, kJustTheSave},
    {"load_unreadable", Op::kLoad, Where::kUnprivileged, Unreadable, Expect::kFalse, kJustTheSave},
    {"load_dangling_link", Op::kLoad, Where::kAsIs, DanglingLink, Expect::kFalse, kJustTheSave},
    {"load_link_to_another_folder", Op::kLoad, Where::kAsIs, LinkToAnotherFolder, Expect::kTrue,
     kJustTheSave, LinkToOtherKept},
    {"load_valid", Op::kLoad, Where::kAsIs, OldSave, Expect::kTrue, kJustTheSave},
    // A load follows no link that a save would refuse.
    {"load_through_another_users_link_in_shared_folder", Op::kLoad, Where::kSharedFolder,
     OthersLinkToTheUsersFile, Expect::kFalse, kJustTheSave, TheUsersFilesKept},
    {"load_through_another_users_folder_link_in_shared_folder",
     Op::kLoad,
     Where::kSharedFolder,
     OwnLinkThroughOthersFolderLink,
     Expect::kFalse,
     {"QuickSave.sav", "folder"},
     KeptThroughFolderLink},
    {"load_through_own_link_in_shared_folder", Op::kLoad, Where::kSharedFolder,
     OwnLinkInSharedFolder, Expect::kTrue, kJustTheSave, LinkToOtherKept},
    {"load_another_users_hard_link_in_shared_folder", Op::kLoad, Where::kSharedFolder,
     OthersHardLinkToTheUsersFile, Expect::kFalse, kJustTheSave},

    // Saving: the file the user has is honoured, and nothing is left beside it.
    {"save_new_file", Op::kSave, Where::kAsIs, Nothing, Expect::kTrue, kJustTheSave},
    {"save_read_only_file", Op::kSave, Where::kUnprivileged, ReadOnlyFile, Expect::kFalse,
     kJustTheSave},
    // Root may write a file whatever its bits, as the plain open for writing would.
    {"save_read_only_file_as_is", Op::kSave, Where::kAsIs, ReadOnlyFile, Expect::kTrueForRootOnly,
     kJustTheSave},
    {"save_private_file_of_another_user", Op::kSave, Where::kAsIs, PrivateFileOfNobody,
     Expect::kTrue, kJustTheSave, OwnerKept},
    {"save_link_to_another_folder", Op::kSave, Where::kAsIs, LinkToAnotherFolder, Expect::kTrue,
     kJustTheSave, LinkToOtherKept},
    {"save_relative_link_chain", Op::kSave, Where::kAsIs, RelativeLinkChain, Expect::kTrue,
     kJustTheSave, ChainKept},
    {"save_dangling_link", Op::kSave, Where::kAsIs, DanglingLink, Expect::kTrue, kJustTheSave,
     LinkToOtherKept},
    {"save_link_into_a_missing_folder", Op::kSave, Where::kAsIs, LinkIntoAMissingFolder,
     Expect::kFalse, kJustTheSave},
    {"save_link_loop",
     Op::kSave,
     Where::kAsIs,
     LinkLoop,
     Expect::kFalse,
     {"QuickSave.sav", "loop"}},
    // A writable file in a folder the user may not write is written in place.
    {"save_writable_file_in_read_only_folder", Op::kSave, Where::kUnprivileged, ReadOnlyFolder,
     Expect::kTrue, kJustTheSave},
    {"save_read_only_mount", Op::kSave, Where::kReadOnlyMount, OldSave, Expect::kFalse,
     kJustTheSave},
    {"save_full_file_system", Op::kSave, Where::kFullFileSystem, OldSave, Expect::kFalse,
     kJustTheSave},
    {"save_directory", Op::kSave, Where::kAsIs, Directory, Expect::kFalse, kJustTheSave},
    {"save_fifo", Op::kSave, Where::kAsIs, Fifo, Expect::kFalse, kJustTheSave},
    {"save_socket", Op::kSave, Where::kAsIs, Socket, Expect::kFalse, kJustTheSave},
    {"save_device_via_link", Op::kSave, Where::kAsIs, DeviceViaLink, Expect::kFalse, kJustTheSave,
     DeviceKept},
    {"save_over_a_stale_temporary", Op::kSave, Where::kUnprivileged, StaleTemporary, Expect::kTrue,
     kJustTheSave},

    // Links as the system follows them, and names this program did not make left alone.
    {"save_through_another_users_link_in_shared_folder", Op::kSave, Where::kSharedFolder,
     OthersLinkToTheUsersFile, Expect::kFalse, kJustTheSave, TheUsersFilesKept},
    {"save_through_own_link_in_shared_folder", Op::kSave, Where::kSharedFolder,
     OwnLinkInSharedFolder, Expect::kTrue, kJustTheSave, LinkToOtherKept},
    {"save_through_another_users_folder_link_in_shared_folder",
     Op::kSave,
     Where::kSharedFolder,
     OwnLinkThroughOthersFolderLink,
     Expect::kFalse,
     {"QuickSave.sav", "folder"},
     KeptThroughFolderLink},
    {"save_link_beside_the_users_target_tmp", Op::kSave, Where::kUnprivileged,
     LinkBesideTheUsersTargetTmp, Expect::kTrue, kJustTheSave, TargetTmpKept},
    {"save_beside_a_directory_named_like_the_old_temporary",
     Op::kSave,
     Where::kUnprivileged,
     DirectoryNamedLikeTheOldTemporary,
     Expect::kTrue,
     {"QuickSave.sav", "QuickSave.sav.tmp"}},
    {"save_beside_a_directory_named_like_a_temporary",
     Op::kSave,
     Where::kUnprivileged,
     DirectoryNamedLikeATemporary,
     Expect::kTrue,
     {".QuickSave.sav.qub-aaaaaaaa.tmp", "QuickSave.sav"}},
    {"save_beside_another_users_files_named_like_temporaries",
     Op::kSave,
     Where::kSharedFolder,
     OthersFilesNamedLikeTemporaries,
     Expect::kTrue,
     {".QuickSave.sav.qub-others00.tmp", "QuickSave.sav", "QuickSave.sav.tmp"},
     OthersFilesKept},

    // Owner, group and mode kept: where a replace cannot keep them, the file is written in
    // place.
    {"save_another_users_writable_file_in_shared_folder", Op::kSave, Where::kSharedFolder,
     OthersWritableFileInSharedFolder, Expect::kTrue, kJustTheSave},
    {"save_file_of_a_group_the_user_is_not_in", Op::kSave, Where::kUnprivileged, OldSave,
     Expect::kTrue, kJustTheSave, nullptr, InRootsGroup},
    {"save_roots_file_writable_by_all", Op::kSave, Where::kUnprivileged, OldSave, Expect::kTrue,
     kJustTheSave, nullptr, RootsFileWritableByAll},
    {"save_acl_and_attributes", Op::kSave, Where::kUnprivileged, AclAndNote, Expect::kTrue,
     kJustTheSave, AclAndNoteKept},
    {"save_acl_and_attributes_as_is", Op::kSave, Where::kAsIs, AclAndNote, Expect::kTrue,
     kJustTheSave, AclAndNoteKept},
    // A file of the user's linked into a shared folder by someone else is not written.
    {"save_another_users_hard_link_in_shared_folder", Op::kSave, Where::kSharedFolder,
     OthersHardLinkToTheUsersFile, Expect::kFalse, kJustTheSave},
    // Without a listing, what a killed save left is found by the names saves take there.
    {"save_in_unlistable_folder_over_a_left_temporary", Op::kSave, Where::kUnprivileged,
     TemporaryLeftInUnlistableFolder, Expect::kTrue, kJustTheSave, nullptr, UnlistableFolder},
    {"save_hard_link",
     Op::kSave,
     Where::kAsIs,
     HardLink,
     Expect::kTrue,
     {"QuickSave.sav", "other.sav"},
     OtherNameKeepsTheOldBytes},
};

// --- running a case ---------------------------------------------------------------------

// The operation itself, timed; "" when its result and the game are as expected.
std::string Perform(const FileCase& c, const Places& p, bool expected) {
  const Game before = save_test::BusyGame();
  Game game = before;
  const auto start = std::chrono::steady_clock::now();
  const bool result =
      c.op == Op::kSave ? SaveQuickGame(GameToSave(), p.save()) : LoadQuickGame(game, p.save());
  const auto took = std::chrono::steady_clock::now() - start;
  std::string report;
  if (took > std::chrono::seconds(1)) report += "took more than a second; ";
  if (result != expected) report += std::string("returned ") + (result ? "true" : "false") + "; ";
  if (c.op == Op::kLoad && !result && !GameDifference(game, before).empty()) {
    report += "refused load changed the " + GameDifference(game, before) + "; ";
  }
  return report;
}

void HandToUnprivilegedUser(const Places& p) {
  for (const fs::path& folder : {p.dir, p.other}) {
    testing_support::GiveToUnprivilegedUser(folder.string());
    for (const auto& entry : fs::directory_iterator(folder)) {
      testing_support::GiveToUnprivilegedUser(entry.path().string());
    }
  }
}

// A tmpfs over the save's folder in a mount namespace of this child alone.
std::string MountPrivateTmpfs(const Places& p, const char* options) {
  // Root in a container may still lack the right to mount: that skips, as without root.
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", p.dir.c_str(), "tmpfs", 0, options) != 0) {
    return std::string(kSkip) + "cannot mount a tmpfs here: " + std::strerror(errno);
  }
  return "";
}

std::string RunCase(const FileCase& c, const Places& p) {
  umask(kCaseUmask);
  if (c.where == Where::kReadOnlyMount || c.where == Where::kFullFileSystem) {
    const char* options = c.where == Where::kFullFileSystem ? "size=4k" : "size=64k";
    if (auto why = MountPrivateTmpfs(p, options); !why.empty()) return why;
  }
  if (c.where == Where::kSharedFolder) chmod(p.dir.c_str(), 01777);
  c.setUp(p);
  if (c.where == Where::kReadOnlyMount &&
      mount(nullptr, p.dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    return "remount read-only failed";
  }
  if (c.where == Where::kFullFileSystem) {
    // The old save took the one page there is; make sure that no second file's byte fits.
    const int fd = open((p.dir / "probe").c_str(), O_WRONLY | O_CREAT, 0600);
    const bool roomLeft = write(fd, "x", 1) == 1;
    close(fd);
    unlink((p.dir / "probe").c_str());
    if (roomLeft) return "the small tmpfs is not full";
  }
  if (c.where == Where::kUnprivileged) HandToUnprivilegedUser(p);
  if (c.afterHandOver) c.afterHandOver(p);
  const Reached before = WhatIsAt(p.save());

  const bool expected =
      c.expect == Expect::kTrue || (c.expect == Expect::kTrueForRootOnly && RunningAsRoot());
  std::string report;
  if (c.where == Where::kUnprivileged || c.where == Where::kSharedFolder) {
    const auto child = testing_support::RunInChild([&]() -> std::string {
      if (!testing_support::BecomeUnprivileged()) {
        return std::string(kSkip) + "cannot become another user here";
      }
      return Perform(c, p, expected);
    });
    report = child.timedOut ? "timed out as the unprivileged user" : child.report;
    if (report.starts_with(kSkip)) return report;
  } else {
    report = Perform(c, p, expected);
  }
  chmod(p.dir.c_str(), 0755);  // a read-only folder is listed and removed again as root

  const Reached after = WhatIsAt(p.save());
  const bool changes = c.op == Op::kSave && expected;
  if (!changes) {
    if (after.kind != before.kind || after.bytes != before.bytes || after.size != before.size ||
        after.mode != before.mode) {
      report += "what the name reaches changed (" + before.kind + " to " + after.kind + "); ";
    }
  } else {
    const auto wanted = EncodeQuickSave(GameToSave());
    const mode_t wantedMode = before.kind == "file" ? before.mode : (0666 & ~kCaseUmask);
    if (after.kind != "file" || after.bytes != Bytes(wanted.begin(), wanted.end())) {
      report += "the new bytes are not there; ";
    }
    if (before.kind == "file" && (after.owner != before.owner || after.group != before.group)) {
      report += "owner " + std::to_string(after.owner) + ":" + std::to_string(after.group) +
                " instead of " + std::to_string(before.owner) + ":" + std::to_string(before.group) +
                "; ";
    }
    if (after.mode != wantedMode) {
      report += "mode " + std::to_string(after.mode) + " instead of " + std::to_string(wantedMode) +
                " (octal digits as decimal); ";
    }
  }
  if (SortedNames(p.dir) != c.listing) report += "folder holds " + Join(SortedNames(p.dir)) + "; ";
  if (c.check) report += c.check(p);
  return report;
}

class FileSystemCase : public testing::TestWithParam<FileCase> {};

TEST_P(FileSystemCase, ResultBytesModeAndListing) {
  const FileCase& c = GetParam();
  const bool needsMount = c.where == Where::kReadOnlyMount || c.where == Where::kFullFileSystem;
  if (needsMount && !RunningAsRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  if (c.where == Where::kSharedFolder && !RunningAsRoot()) {
    GTEST_SKIP() << "another user's files need root";
  }
  save_test::ScratchDir dir;
  save_test::ScratchDir other;
  const Places places{dir.path(), other.path()};
  const auto outcome =
      testing_support::RunInChild([&] { return RunCase(c, places); }, std::chrono::seconds(5));
  EXPECT_FALSE(outcome.timedOut) << "the case did not return within 5 s";
  if (outcome.report.starts_with(kSkip)) GTEST_SKIP() << outcome.report.substr(kSkip.size());
  EXPECT_EQ(outcome.report, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileSystemCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
