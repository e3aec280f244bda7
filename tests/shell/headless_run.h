#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct HeadlessRun {
  std::string out;
  std::string err;
  int exitCode = -1;
};

// Runs qub-headless in-process on the script text, with the command-line words given.
HeadlessRun RunHeadlessScript(std::string_view script, const std::vector<std::string>& args = {});

}  // namespace testing_support
