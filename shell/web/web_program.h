#pragma once

#include "save/save_store.h"
#include "shell/announcer.h"
#include "shell/app.h"
#include "shell/web/page.h"
#include "shell/web/web_window.h"

// The whole program on a page: start-up, the window's creation and first paint, the message
// loop until Exit, and the shutdown. Save Game and Load Game keep the game in store; a file
// the user opens on the page is loaded as Load Game loads the store's (App::OpenGameFile).
// The page's pole pad shows the board after every frame and plays a pole by the click at its
// point; the announcer speaks every event. The Computer menu's choices are kept in
// preferences; the search levels think through thinker.
class WebProgram {
 public:
  WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences = App::NoPreferences(),
             Thinker& thinker = App::ThinkNow());

  // Returns the exit code.
  int Run();

  const App& app() const { return app_; }

 private:
  void OnPageEvent(const Message& message);
  // The pole pad's press: the left click at a point that picks the pole in this view.
  void PlayPole(int pole);
  void ShowPolePad();

  Page& page_;
  WebWindow window_;
  App app_;
  Announcer announcer_{app_.game(), [this](const std::string& line) { page_.Announce(line); }};
};
