#pragma once

#include <string>
#include <string_view>

// The browser tab's title for the window's status line: the status, then the program's name
// when the status is not the name itself ("Tested Random \u2013 QUB"), so that a tab always
// says whose it is; an empty status gives the name alone. UTF-8.
std::string DocumentTitle(std::string_view status);
