#include "shell/web/web_program.h"

#include "save/quick_save_format.h"

WebProgram::WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences, Thinker& thinker)
    : page_(page), window_(page), app_(window_, store, preferences, thinker) {
  window_.SetProcedure([this](const Message& message) { return app_.MainWindowProc(message); });
  window_.SetPageEventHandler(
      [this](const Message&) { app_.OpenGameFile(page_.OpenedFile(kQuickSaveMaxBytes)); });
}

int WebProgram::Run() {
  app_.Startup();
  window_.Create();
  window_.RunMessageLoop();
  app_.Shutdown();
  return window_.exitCode();
}
