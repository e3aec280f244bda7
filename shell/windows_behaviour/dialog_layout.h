#pragma once

#include <string_view>
#include <vector>

#include "shell/resources/dialog_templates.h"
#include "shell/windows_behaviour/dialog_units.h"
#include "shell/windows_behaviour/pixel_rect.h"

// A dialog template laid out in pixels, as every window builds its boxes: the font it is
// drawn in, its frame and its controls in dialog units of that font, and the tab stops of its
// texts.

// The template's font where the system has it, else the substitute of the resource table.
struct DialogFont {
  std::string_view family;
  int pointSize = 0;
};
DialogFont DialogFontFor(const res::DialogTemplate& dialogTemplate, bool templateFontAvailable);

// An icon control takes its icon's size, whatever its template says.
inline constexpr int kDialogIconSize = 32;

struct DialogLayout {
  DialogBaseUnits base;
  PixelRect frame;                  // from the top-left corner of the owner's client area
  std::vector<PixelRect> controls;  // in the template's order
};

DialogLayout LayOutDialog(const res::DialogTemplate& dialogTemplate, DialogBaseUnits base);

// Static texts expand tabs to stops every eight average characters of their font itself, as
// DrawText does, not of the dialog's base unit.
constexpr int TabStopDistance(int averageCharWidth) {
  return 8 * (averageCharWidth > 1 ? averageCharWidth : 1);
}
