#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The names in a directory, sorted.
std::vector<std::string> SortedNames(const std::filesystem::path& dir);

// A fresh empty directory under the system's temporary folder, named after the running test,
// removed with its contents at the end of the scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  std::vector<std::string> Names() const { return SortedNames(path_); }

 private:
  std::filesystem::path path_;
};

// Makes a scratch directory the working directory for the scope: the programs under test
// read and write QuickSave.sav there. The old working directory comes back first.
class InScratchDir {
 public:
  InScratchDir() : home_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~InScratchDir() { std::filesystem::current_path(home_); }
  InScratchDir(const InScratchDir&) = delete;
  InScratchDir& operator=(const InScratchDir&) = delete;

  const ScratchDir& dir() const { return dir_; }

 private:
  std::filesystem::path home_;
  ScratchDir dir_;
};

}  // namespace testing_support
