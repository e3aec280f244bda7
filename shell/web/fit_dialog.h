#pragma once

#include <functional>

#include "shell/windows_behaviour/dialog_layout.h"

// A dialog in dialog units of the page's font. The page draws in whatever fonts the browser
// has, and its stand-in for the substitute may be wider: where a text would still be cut,
// the horizontal base unit grows a pixel at a time until every text is whole.
struct FittedDialog {
  DialogLayout layout;
  int widened = 0;  // pixels the horizontal base unit grew by
};

// Lays the template out from base on, asking allWhole of each layout tried whether every
// text shows whole in it; gives up after kMaxDialogWidening pixels with the last layout tried.
inline constexpr int kMaxDialogWidening = 15;
FittedDialog FitDialog(const res::DialogTemplate& dialogTemplate, DialogBaseUnits base,
                       const std::function<bool(const DialogLayout&)>& allWhole);
