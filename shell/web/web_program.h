#pragma once

#include "shell/app.h"
#include "shell/web/page.h"
#include "shell/web/web_storage.h"
#include "shell/web/web_window.h"

// The whole program on a page: start-up, the window's creation and first paint, the message
// loop until Exit, and the shutdown. The working directory is the storage folder from
// construction on.
class WebProgram {
 public:
  explicit WebProgram(Page& page, WebFolders folders = {});

  // Returns the exit code.
  int Run();

  const App& app() const { return app_; }

 private:
  void LoadOpenedFile();

  Page& page_;
  WebFolders folders_;
  WebWindow window_;
  App app_;
};
