#pragma once

#include <string>
#include <string_view>

// What a screen reader calls the board: the program's name, and the window's status line
// (the title the computer player writes its rule into) when it says more than the name.
std::string BoardAccessibleName(std::string_view status);
