#pragma once

#include <string>

// A pole's name as the player reads it: a letter for x (A to D) and a number for y (1 to 4),
// "A1" to "D4".
std::string PoleName(int x, int y);
