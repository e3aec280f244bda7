#pragma once

#include "save/save_store.h"
#include "shell/app.h"
#include "shell/web/page.h"
#include "shell/web/web_window.h"

// The whole program on a page: start-up, the window's creation and first paint, the message
// loop until Exit, and the shutdown. Save Game and Load Game keep the game in store; a file
// the user opens on the page is loaded as Load Game loads the store's (App::OpenGameFile). The
// Computer menu's choices are kept in preferences; the search levels think through thinker.
class WebProgram {
 public:
  WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences = App::NoPreferences(),
             Thinker& thinker = App::ThinkNow());

  // Returns the exit code.
  int Run();

  const App& app() const { return app_; }

 private:
  Page& page_;
  WebWindow window_;
  App app_;
};
