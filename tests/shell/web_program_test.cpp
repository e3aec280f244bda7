// A file opened on the page, through the whole web program: it loads as Load Game loads the
// store's file, and only a file that loads replaces the store's.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "recording/recording_surface.h"
#include "save/quick_save.h"
#include "shell/web/web_events.h"
#include "shell/web/web_program.h"
#include "tests/support/position.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class MemoryStore : public SaveStore {
 public:
  std::optional<Bytes> bytes;
  int writes = 0;

  std::optional<Bytes> Read(std::size_t maxBytes) override {
    if (bytes && bytes->size() > maxBytes) return std::nullopt;
    return bytes;
  }
  bool Write(std::span<const std::uint8_t> written) override {
    bytes.emplace(written.begin(), written.end());
    ++writes;
    return true;
  }
};

// Hands out one batch of events per wait and the opened files in turn; notes each box with
// what the store and the game were when it opened, and closes it at the next wait.
class OpeningPage : public Page {
 public:
  explicit OpeningPage(const MemoryStore& store) : store_(store) {}

  std::deque<std::vector<Message>> batches;
  std::deque<std::optional<Bytes>> openedFiles;
  std::vector<std::string> boxes;
  std::vector<std::optional<Bytes>> storedAtBox;
  std::vector<Bytes> gameAtBox;  // as a quick-save
  const App* app = nullptr;

  void WaitForEvents(std::vector<Message>& events) override {
    if (boxOpen_) {
      boxOpen_ = false;
      events.push_back({web::kBoxClosed, 0, 0});
      return;
    }
    ASSERT_FALSE(batches.empty()) << "the program waited with no events left";
    events = batches.front();
    batches.pop_front();
  }
  std::optional<Bytes> OpenedFile(std::size_t maxBytes) override {
    std::optional<Bytes> file = openedFiles.front();
    openedFiles.pop_front();
    if (file && file->size() > maxBytes) return std::nullopt;
    return file;
  }
  void OpenMessageBox(std::string_view text) override {
    boxes.emplace_back(text);
    storedAtBox.push_back(store_.bytes);
    MemoryStore game;
    SaveQuickGame(app->game(), game);
    gameAtBox.push_back(*game.bytes);
    boxOpen_ = true;
  }
  void SetCaption(std::string_view) override {}
  void SetMenuItemEnabled(int, bool) override {}
  void SetMenuItemChecked(int, bool) override {}
  void ShowMenuBar(const MenuKeyboard::State&) override {}
  void ShowPolePad(const std::array<PadPole, kPoleCount>&, WindowCanvas::Size,
                   std::string_view) override {}
  void Announce(std::string_view) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  void RepaintRequested() override {}
  void DestroyWindow() override {}
  void OpenDialog(const res::DialogTemplate&) override {}
  void CloseDialog() override {}
  WindowCanvas::Size ClientSize() override { return {400, 400}; }
  DrawingSurface& CreateBackBuffer(int, int) override { return surface_; }
  void ResizeBackBuffer(int, int) override {}
  void CopyBackBufferToWindow(int, int) override {}
  void ReleaseBackBuffer() override {}

 private:
  const MemoryStore& store_;
  RecordingSurface surface_;
  bool boxOpen_ = false;
};

Bytes SavedPoles(std::string_view poles) {
  Game game;
  EXPECT_TRUE(testing_support::PlacePoles(game, poles));
  MemoryStore store;
  EXPECT_TRUE(SaveQuickGame(game, store));
  return *store.bytes;
}

constexpr Message kFileOpened{web::kFileOpened, 0, 0};
constexpr Message kExit{msg::kCommand, cmd::kExit, 0};

struct Outcome {
  std::vector<std::string> boxes;
  std::vector<std::optional<Bytes>> storedAtBox;
  std::optional<Bytes> stored;
  int writes;
  std::vector<Bytes> gameAtBox;
};

// Starts with the store holding the game of storedPoles, opens each file in turn, exits.
Outcome OpenFiles(std::string_view storedPoles, std::vector<std::optional<Bytes>> files) {
  MemoryStore store;
  store.bytes = SavedPoles(storedPoles);
  OpeningPage page(store);
  for (const std::optional<Bytes>& file : files) {
    page.batches.push_back({kFileOpened});
    page.openedFiles.push_back(file);
  }
  page.batches.push_back({kExit});
  WebProgram program(page, store);
  page.app = &program.app();
  program.Run();
  return {page.boxes, page.storedAtBox, store.bytes, store.writes, page.gameAtBox};
}

TEST(WebProgramOpenedFile, ALoadableFileIsTheGameAndTheStoredFileBeforeTheBoxSaysSo) {
  const Bytes opened = SavedPoles("5af");
  const Outcome run = OpenFiles("0", {opened});
  EXPECT_EQ(run.boxes, std::vector<std::string>{"Loaded"});
  ASSERT_EQ(run.storedAtBox.size(), 1u);
  EXPECT_EQ(run.storedAtBox[0], opened);
  EXPECT_EQ(run.gameAtBox, std::vector<Bytes>{opened});
  EXPECT_EQ(run.writes, 1);
}

// A damaged file, none (too large, unreadable) and one a byte too long all change nothing:
// the game stays the empty board the program starts with, the store keeps its file.
TEST(WebProgramOpenedFile, AFileThatDoesNotLoadChangesNeitherTheGameNorTheStore) {
  const Bytes stored = SavedPoles("0");
  const Bytes empty = SavedPoles("");
  Bytes damaged = SavedPoles("5af");
  damaged[0] = 7;  // no such side
  Bytes tooLong = SavedPoles("5af");
  tooLong.push_back(0);
  for (const std::optional<Bytes>& file :
       {std::optional<Bytes>(damaged), std::optional<Bytes>(), std::optional<Bytes>(tooLong)}) {
    const Outcome run = OpenFiles("0", {file});
    EXPECT_EQ(run.boxes, std::vector<std::string>{"Couldn't Load"});
    EXPECT_EQ(run.stored, stored);
    EXPECT_EQ(run.writes, 0);
    EXPECT_EQ(run.gameAtBox, std::vector<Bytes>{empty});
  }
}

// Each open is the file of its own event: a bad one between two good ones loads nothing.
TEST(WebProgramOpenedFile, FilesOpenedOneAfterAnotherEachLoadInTurn) {
  const Bytes first = SavedPoles("5");
  const Bytes last = SavedPoles("5a");
  const Outcome run = OpenFiles("0", {first, std::nullopt, last});
  EXPECT_EQ(run.boxes, (std::vector<std::string>{"Loaded", "Couldn't Load", "Loaded"}));
  EXPECT_EQ(run.storedAtBox[1], first);
  EXPECT_EQ(run.gameAtBox, (std::vector<Bytes>{first, first, last}));
  EXPECT_EQ(run.stored, last);
}

}  // namespace
