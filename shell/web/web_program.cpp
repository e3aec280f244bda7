#include "shell/web/web_program.h"

#include <system_error>
#include <utility>

#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "save/regular_file.h"

namespace fs = std::filesystem;

WebProgram::WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences, Thinker& thinker,
                       fs::path openedFolder)
    : store_(store),
      openedFolder_(std::move(openedFolder)),
      window_(page),
      app_(window_, commandStore_, preferences, thinker) {
  window_.SetProcedure([this](const Message& message) { return app_.MainWindowProc(message); });
  window_.SetPageEventHandler([this](const Message&) { LoadOpenedFile(); });
}

int WebProgram::Run() {
  app_.Startup();
  window_.Create();
  window_.RunMessageLoop();
  app_.Shutdown();
  return window_.exitCode();
}

void WebProgram::CommandStore::ReadNextFrom(std::optional<std::vector<std::uint8_t>> bytes) {
  opened_ = true;
  openedBytes_ = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> WebProgram::CommandStore::Read(std::size_t maxBytes) {
  if (!opened_) return stored_.Read(maxBytes);
  opened_ = false;
  if (openedBytes_ && openedBytes_->size() > maxBytes) return std::nullopt;
  return std::exchange(openedBytes_, std::nullopt);
}

// A file opened from the disk is loaded by the program's own Load Game command: the same
// loader checks it, the same boxes answer, and a damaged file changes nothing. A file that
// loads becomes the page's quick-save file, stored before the box opens, so the game moves
// from the disk into the page as it moves between desktop folders.
void WebProgram::LoadOpenedFile() {
  const fs::path opened = openedFolder_ / QuickSaveFileName;
  std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(opened, kQuickSaveMaxBytes);
  std::error_code error;
  fs::remove(opened, error);
  Game check;
  if (bytes && LoadQuickGameFromBytes(check, *bytes)) store_.Write(*bytes);
  commandStore_.ReadNextFrom(std::move(bytes));
  window_.Dispatch({msg::kCommand, cmd::kLoadGame, 0});
}
