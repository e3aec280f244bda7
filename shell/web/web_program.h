#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "save/save_store.h"
#include "shell/app.h"
#include "shell/web/page.h"
#include "shell/web/web_storage.h"
#include "shell/web/web_window.h"

// The whole program on a page: start-up, the window's creation and first paint, the message
// loop until Exit, and the shutdown. Save Game and Load Game keep the game in store; a file
// the user opens arrives in openedFolder. The Computer menu's choices are kept in
// preferences; the search levels think through thinker.
class WebProgram {
 public:
  WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences = App::NoPreferences(),
             Thinker& thinker = App::ThinkNow(),
             std::filesystem::path openedFolder = web::kOpenedFileFolder);

  // Returns the exit code.
  int Run();

  const App& app() const { return app_; }

 private:
  // The commands' store: the page's, except that the one read the Load Game command makes
  // for an opened file reads that file.
  class CommandStore : public SaveStore {
   public:
    explicit CommandStore(SaveStore& stored) : stored_(stored) {}
    void ReadNextFrom(std::optional<std::vector<std::uint8_t>> bytes);
    std::optional<std::vector<std::uint8_t>> Read(std::size_t maxBytes) override;
    bool Write(std::span<const std::uint8_t> bytes) override { return stored_.Write(bytes); }

   private:
    SaveStore& stored_;
    bool opened_ = false;
    std::optional<std::vector<std::uint8_t>> openedBytes_;
  };

  void LoadOpenedFile();

  SaveStore& store_;
  std::filesystem::path openedFolder_;
  CommandStore commandStore_{store_};
  WebWindow window_;
  App app_;
};
