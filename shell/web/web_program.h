#pragma once

#include "shell/web/page.h"

// The whole program on a page: start-up, the window's creation and first paint, the message
// loop until Exit, and the shutdown. Returns the exit code. The working directory is the
// storage folder (web_storage.h) throughout.
int RunWebProgram(Page& page);
