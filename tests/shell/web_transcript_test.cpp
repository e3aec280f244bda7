// The web window against the headless driver: every transcript of transcripts/ that starts
// from a plain window (no options but the client size) is played into the web window's
// queue by a scripted page, and the services the window asks of the page must be exactly
// the transcript's output. So the queue's paints, its modal loops and its timers serve the
// window procedure as the headless driver does.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "save/quick_save.h"
#include "shell/web/web_program.h"
#include "tests/shell/scripted_page.h"
#include "tests/shell/transcript_file.h"
#include "tests/shell/transcript_list.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadTranscript;
using testing_support::ScriptedPage;
using testing_support::Transcript;

struct ClientSize {
  bool plain = true;  // no option other than --client
  int width = 400;
  int height = 400;
};

ClientSize ClientSizeOf(const Transcript& t) {
  ClientSize size;
  for (std::size_t i = 0; i < t.args.size(); ++i) {
    if (t.args[i] == "--client" && i + 2 < t.args.size()) {
      size.width = std::stoi(t.args[i + 1]);
      size.height = std::stoi(t.args[i + 2]);
      i += 2;
    } else {
      size.plain = false;
    }
  }
  return size;
}

class WebTranscriptTest : public ::testing::TestWithParam<const char*> {
 protected:
  testing_support::ScratchDir dir_;
};

TEST_P(WebTranscriptTest, PageIsAskedWhatTheHeadlessWindowIs) {
  const Transcript t =
      ReadTranscript(fs::path(QUB_TRANSCRIPT_DIR) / (std::string(GetParam()) + ".txt"));
  const ClientSize size = ClientSizeOf(t);
  if (!size.plain) GTEST_SKIP() << "starts with options only the headless driver has";

  std::istringstream script(t.script);
  std::ostringstream out;
  ScriptedPage page(script, out, size.width, size.height);
  // The page's store is a folder's file here, as on the desktop.
  FolderSaveStore store(dir_ / QuickSaveFileName);
  WebProgram program(page, store);
  page.SetApp(&program.app());
  program.Run();
  EXPECT_EQ(out.str(), t.out);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, WebTranscriptTest, ::testing::ValuesIn(kTranscriptNames),
                         [](const auto& info) { return testing_support::TestNameOf(info.param); });

}  // namespace
