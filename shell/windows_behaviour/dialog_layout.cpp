/*
 * Turns a dialog template into pixel rectangles with the base units of the chosen font.
 * DialogFontFor picks that font first, since the base units passed to LayOutDialog have to be
 * measured from it.
 */
#include "shell/windows_behaviour/dialog_layout.h"

namespace {

PixelRect ToPixels(int x, int y, int width, int height, DialogBaseUnits base) {
  return {DialogUnitsToPixelsX(x, base), DialogUnitsToPixelsY(y, base),
          DialogUnitsToPixelsX(width, base), DialogUnitsToPixelsY(height, base)};
}

}  // namespace

// The family is a view, so the text it points to must outlive the returned font.
DialogFont DialogFontFor(const res::DialogTemplate& dialogTemplate, bool templateFontAvailable) {
  if (templateFontAvailable) return {dialogTemplate.fontFamily, dialogTemplate.fontPointSize};
  return {res::kSubstituteFontFamily, res::kSubstituteFontPointSize};
}

DialogLayout LayOutDialog(const res::DialogTemplate& t, DialogBaseUnits base) {
  DialogLayout layout{base, ToPixels(t.x, t.y, t.width, t.height, base), {}};
  layout.controls.reserve(t.controls.size());
  for (const res::DialogControl& c : t.controls) {
    PixelRect place = ToPixels(c.x, c.y, c.width, c.height, base);
    // The icon size is already in pixels, so it replaces the converted size; the position still
    // comes from the template.
    if (c.kind == res::ControlKind::kIcon) {
      place.width = kDialogIconSize;
      place.height = kDialogIconSize;
    }
    layout.controls.push_back(place);
  }
  return layout;
}
