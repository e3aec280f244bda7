// Runs every transcript of transcripts/ (transcript_file.h) through qub-headless and
// compares standard output, standard error and exit code exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/headless_run.h"
#include "tests/shell/transcript_file.h"
#include "tests/shell/transcript_list.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadTranscript;
using testing_support::RunHeadlessScript;
using testing_support::Transcript;

// Each transcript runs in a directory of its own, for the quick-save file.
class TranscriptTest : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::InScratchDir scratch_;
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
                         [](const auto& info) { return testing_support::TestNameOf(info.param); });

}  // namespace
