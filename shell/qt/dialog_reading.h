#pragma once

#include <string>

#include "shell/resources/dialog_templates.h"

// A dialog's static texts as they read: by their place, top to bottom and then left to right.
// A control that starts where the one above it ends, at the same left edge, goes on with the
// same paragraph (the help text is one paragraph split over two controls) and follows after
// a space; any other starts on a line of its own.
std::string DialogReadingText(const res::DialogTemplate& dialogTemplate);
