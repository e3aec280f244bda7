#pragma once

#include <QDialog>

#include "shell/qt/dialog_units.h"
#include "shell/resources/dialog_templates.h"

class QKeyEvent;

// A modal dialog built from a dialog template: its font, its controls at their places in
// dialog units, and the rule of both boxes: OK (Enter, the default button) ends it with 1,
// Cancel (Esc, the close box) with 2. Placed from the top-left corner of the owner's client
// area.
class TemplateDialog : public QDialog {
 public:
  TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* owner);

  DialogBaseUnits baseUnits() const { return base_; }
  void reject() override { done(res::kCancelId); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AddControl(const res::DialogControl& control);
  QRect ToPixels(int x, int y, int width, int height) const;

  DialogBaseUnits base_;
  int averageCharWidth_ = 0;
};
