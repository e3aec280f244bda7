/*
 * Builds a pole's name from zero-based coordinates: (1, 2) gives "B3".
 */
#include "shell/pole_names.h"

std::string PoleName(int x, int y) {
  return std::string(1, static_cast<char>('A' + x)) + static_cast<char>('1' + y);
}
