/*
 * Finds a dialog layout by widening the horizontal base unit from the given one, a pixel for each
 * further try.
 */
#include "shell/web/fit_dialog.h"

FittedDialog FitDialog(const res::DialogTemplate& dialogTemplate, DialogBaseUnits base,
                       const std::function<bool(const DialogLayout&)>& allWhole) {
  for (int widened = 0;; ++widened, ++base.x) {
    DialogLayout layout = LayOutDialog(dialogTemplate, base);
    if (widened == kMaxDialogWidening || allWhole(layout)) return {std::move(layout), widened};
  }
}
