// Runs every transcript of transcripts/: a qub-headless script with its exact standard
// output, standard error and exit code. A transcript file reads
//
//   free text describing it (ignored)
//   == args        optional: the command-line words, on one line
//   == script      the script, line for line
//   == stdout      what standard output must hold
//   == stderr      optional, empty when absent
//   == exit N      optional, 0 when absent
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "headless_run.h"
#include "transcript_list.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunHeadlessScript;

struct Transcript {
  std::vector<std::string> args;
  std::string script;
  std::string out;
  std::string err;
  int exitCode = 0;
};

Transcript ReadTranscript(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  Transcript t;
  std::string* section = nullptr;
  std::string line;
  bool inArgs = false;
  while (std::getline(file, line)) {
    if (line.starts_with("== ")) {
      const std::string name = line.substr(3);
      inArgs = name == "args";
      section = name == "script"   ? &t.script
                : name == "stdout" ? &t.out
                : name == "stderr" ? &t.err
                                   : nullptr;
      if (name.starts_with("exit ")) t.exitCode = std::stoi(name.substr(5));
      continue;
    }
    if (inArgs) {
      std::istringstream words(line);
      for (std::string w; words >> w;) t.args.push_back(w);
    } else if (section) {
      *section += line + '\n';
    }
  }
  return t;
}

// Each transcript runs in a directory of its own, for the quick-save file.
class TranscriptTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("qub-transcript-" + std::string(GetParam()) + "-" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  fs::path home_;
  fs::path dir_;
};

TEST_P(TranscriptTest, MatchesExactly) {
  const fs::path path = fs::path(QUB_TRANSCRIPT_DIR) / (std::string(GetParam()) + ".txt");
  ASSERT_TRUE(fs::exists(path)) << path;
  const Transcript t = ReadTranscript(path);
  const auto run = RunHeadlessScript(t.script, t.args);
  EXPECT_EQ(run.out, t.out);
  EXPECT_EQ(run.err, t.err);
  EXPECT_EQ(run.exitCode, t.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, TranscriptTest, ::testing::ValuesIn(kTranscriptNames),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
