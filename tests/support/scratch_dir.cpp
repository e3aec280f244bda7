/*
 * Gives a test its own temporary directory for as long as a ScratchDir object lives, and lists
 * directory contents in a fixed order.
 */
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace testing_support {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  // Unique across the test processes that ctest runs at once, and across the dirs of one test.
  static std::atomic<int> counter{0};
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string name = "qub-test-" + std::to_string(stamp) + "-" + std::to_string(counter++);
  if (test != nullptr) name += std::string("-") + test->name();
  // Names of parameterised tests contain slashes, which would make nested directories, and the
  // destructor would remove just the innermost.
  std::replace(name.begin(), name.end(), '/', '_');
  path_ = fs::temp_directory_path() / name;
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::vector<std::string> SortedNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives entries in an unspecified order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_support
