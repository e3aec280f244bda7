#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A file of transcripts/: a qub-headless script with its exact standard output, standard
// error and exit code. It reads
//
//   free text describing it (ignored)
//   == args        optional: the command-line words, on one line
//   == script      the script, line for line
//   == stdout      what standard output must hold
//   == stderr      optional, empty when absent
//   == exit N      optional, 0 when absent
struct Transcript {
  std::vector<std::string> args;
  std::string script;
  std::string out;
  std::string err;
  int exitCode = 0;
};

Transcript ReadTranscript(const std::filesystem::path& path);

// A transcript's name as a test name: letters and digits, '_' for the rest.
std::string TestNameOf(std::string name);

}  // namespace testing_support
