// The program as a web page: the page around the window, its store, then the program itself.
#include "shell/web/browser_page.h"
#include "shell/web/browser_preferences.h"
#include "shell/web/browser_store.h"
#include "shell/web/browser_thinker.h"
#include "shell/web/web_program.h"

int main() {
  BrowserPage page;
  BrowserStore store;
  BrowserPreferences preferences;
  BrowserThinker thinker;
  WebProgram program(page, store, preferences, thinker);
  return program.Run();
}
