// The program as a web page: the page around the window, then the program itself.
#include "shell/web/browser_page.h"
#include "shell/web/web_program.h"

int main() {
  BrowserPage page;
  WebProgram program(page);
  return program.Run();
}
