#include "shell/web/web_program.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "save/regular_file.h"

namespace fs = std::filesystem;

WebProgram::WebProgram(Page& page, WebFolders folders)
    : page_(page), folders_(std::move(folders)), window_(page), app_(window_) {
  std::error_code error;
  fs::create_directories(folders_.storage, error);
  fs::create_directories(folders_.opened, error);
  fs::current_path(folders_.storage, error);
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

// A file opened from the disk is loaded by the program's own Load Game command, run in the
// folder that holds it: the same loader checks it, the same boxes answer, and a damaged
// file changes nothing. A file that loads becomes the page's quick-save file, so the game
// moves from the disk into the page as it moves between desktop folders.
void WebProgram::LoadOpenedFile() {
  const fs::path opened = folders_.opened / QuickSaveFileName;
  const std::optional<std::vector<std::uint8_t>> bytes =
      ReadRegularFile(opened, kQuickSaveMaxBytes);
  Game check;
  const bool valid = bytes && LoadQuickGameFromBytes(check, *bytes);

  std::error_code error;
  fs::current_path(folders_.opened, error);
  if (!error) window_.Dispatch({msg::kCommand, cmd::kLoadGame, 0});
  fs::current_path(folders_.storage, error);
  fs::remove(opened, error);
  if (valid && SaveFileBytes(QuickSaveFileName, *bytes)) page_.FlushStorage();
}
