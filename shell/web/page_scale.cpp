// The display scale as the page asks for it: the page sizes its canvas and reads pointer
// positions itself, with the program's rule.
#include <emscripten/emscripten.h>

#include "shell/display_scale.h"

extern "C" {

// The scale for a client area of this many CSS pixels, given the client area the page's
// window has at the desktop window's opening outer size, and whether the pointer is a finger.
EMSCRIPTEN_KEEPALIVE double qub_display_scale(int width, int height, int openingWidth,
                                              int openingHeight, int coarsePointer) {
  return display_scale::ScaleFor({width, height},
                                 {{openingWidth, openingHeight}, coarsePointer != 0});
}

EMSCRIPTEN_KEEPALIVE int qub_program_extent(int cssPixels, double scale) {
  return display_scale::ProgramExtent(cssPixels, scale);
}

EMSCRIPTEN_KEEPALIVE int qub_program_coordinate(double cssPosition, double scale) {
  return display_scale::ProgramCoordinate(cssPosition, scale);
}

}  // extern "C"
