#pragma once

#include <QDialog>

#include "shell/resources/dialog_templates.h"
#include "shell/windows_behaviour/dialog_layout.h"

class QKeyEvent;
class QShowEvent;

// A modal dialog built from a dialog template: its font (or the substitute where the system
// lacks it), its controls at their places in dialog units, and the dialog rule of both boxes
// for Enter, the default button, Esc and the close box. Its size is the template's; it opens
// centred over the owner's window.
class TemplateDialog : public QDialog {
 public:
  TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* owner);

  DialogBaseUnits baseUnits() const { return base_; }
  void reject() override { Command(dlg::kCancel); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A command of the dialog's own, as a WM_COMMAND would bring it.
  void Command(int commandId);
  void AddControl(const res::DialogControl& control, const QRect& place);

  DialogBaseUnits base_;
};
