#include "shell/web/web_program.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "save/atomic_write.h"
#include "save/quick_save.h"
#include "shell/app.h"
#include "shell/web/web_storage.h"
#include "shell/web/web_window.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file opened from the disk is loaded by the program's own Load Game command, run in the
// folder that holds it: the same loader checks it, the same boxes answer, and a damaged
// file changes nothing. A file that loads becomes the page's quick-save file, so the game
// moves from the disk into the page as it moves between desktop folders.
void LoadOpenedFile(WebWindow& window, Page& page) {
  const fs::path opened = fs::path(web::kOpenedFileFolder) / QuickSaveFileName;
  const std::vector<std::uint8_t> bytes = ReadBytes(opened);
  Game check;
  const bool valid = LoadQuickGameFromBytes(check, bytes);

  std::error_code error;
  fs::current_path(web::kOpenedFileFolder, error);
  if (!error) window.Dispatch({msg::kCommand, cmd::kLoadGame, 0});
  fs::current_path(web::kStorageFolder, error);
  fs::remove(opened, error);
  if (valid && ReplaceFileAtomically(QuickSaveFileName, bytes)) page.FlushStorage();
}

}  // namespace

int RunWebProgram(Page& page) {
  std::error_code error;
  fs::create_directories(web::kStorageFolder, error);
  fs::create_directories(web::kOpenedFileFolder, error);
  fs::current_path(web::kStorageFolder, error);

  WebWindow window(page);
  App app(window);
  window.SetProcedure([&app](const Message& message) { return app.MainWindowProc(message); });
  window.SetPageEventHandler([&window, &page](const Message&) { LoadOpenedFile(window, page); });
  app.Startup();
  window.Create();
  window.RunMessageLoop();
  app.Shutdown();
  return window.exitCode();
}
