/*
 * Turns a dialog template into a live Qt dialog. The constructor settles the font first, derives
 * the dialog units from it, has the template laid out in pixels and then makes the widgets, with
 * the static texts merged into one. A button click, a dialog key and reject() all lead to Command,
 * which closes the dialog when the command has a result.
 */
#include "shell/qt/template_dialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "shell/qt/dialog_reading.h"
#include "shell/qt/icons.h"
#include "shell/qt/latin1.h"
#include "shell/qt/static_text.h"
#include "shell/qt/stay_in_sight.h"
#include "shell/qt/virtual_keys.h"
#include "shell/windows_behaviour/box_keys.h"
#include "shell/windows_behaviour/dialog_result.h"

namespace {

QFont TemplateFont(const res::DialogTemplate& dialogTemplate) {
  // The family lookup decides between the template's font and its substitute; size and family are
  // taken together from the choice, since the two fonts differ in point size as well.
  const DialogFont chosen =
      DialogFontFor(dialogTemplate, QFontDatabase::hasFamily(Latin1(dialogTemplate.fontFamily)));
  QFont font(Latin1(chosen.family), chosen.pointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QRect ToQRect(const PixelRect& r) {
  return QRect(r.x, r.y, r.width, r.height);
}

}  // namespace

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(Latin1(dialogTemplate.title));
  setFont(TemplateFont(dialogTemplate));
  const QFontMetrics metrics(font());
  // Measured over all 52 letters, so that the horizontal unit rests on an average rather than on
  // one glyph. The metrics are those of the dialog's font, so setFont has to come first.
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  base_ = BaseUnitsFor(alphabet, metrics.height());

  const DialogLayout layout = LayOutDialog(dialogTemplate, base_);
  const QRect frame = ToQRect(layout.frame);
  setFixedSize(frame.size());
  const QPoint origin = owner ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  // The template's position counts from the owner's client corner, hence the mapping to screen
  // coordinates; without an owner it counts from the screen's origin.
  move(origin + frame.topLeft());
  // The texts first, as one: a screen reader reads what the dialog says before its button.
  std::vector<StaticText::Piece> pieces;
  // Layout and template are paired by index here and in the loop below, so the layout must keep
  // the template's order.
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const res::DialogControl& control = dialogTemplate.controls[i];
    if (control.kind == res::ControlKind::kStaticText) {
      pieces.push_back({Latin1(control.text), ToQRect(layout.controls[i])});
    }
  }
  StaticText* text = nullptr;
  if (!pieces.empty()) {
    text = new StaticText(std::move(pieces), Latin1(DialogReadingText(dialogTemplate)), this);
  }
  bool hasButton = false;
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const res::DialogControl& control = dialogTemplate.controls[i];
    hasButton = hasButton || control.kind == res::ControlKind::kDefaultButton;
    if (control.kind != res::ControlKind::kStaticText) {
      AddControl(control, ToQRect(layout.controls[i]));
    }
  }
  // A box without a button (About) still gives a screen reader something focused to read,
  // and the keyboard something to close it from: its text.
  if (text && !hasButton) {
    text->setFocusPolicy(Qt::StrongFocus);
    text->setFocus();
  }
  new StayInSight(*this);
}

void TemplateDialog::AddControl(const res::DialogControl& control, const QRect& place) {
  switch (control.kind) {
    case res::ControlKind::kIcon: {
      auto* icon = new QLabel(this);
      icon->setPixmap(IconImage(control.iconId, kDialogIconSize));
      icon->setGeometry(place);
      icon->setObjectName(QStringLiteral("icon%1").arg(control.iconId));
      icon->setAccessibleName(IconDescription(control.iconId));
      break;
    }
    case res::ControlKind::kStaticText:
      break;  // all of them at once, before the other controls
    case res::ControlKind::kDefaultButton: {
      auto* button = new QPushButton(Latin1(control.text), this);
      button->setGeometry(place);
      button->setDefault(true);
      // A copy, so that the click handler does not depend on the template still being there.
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
      button->setFocus();
      break;
    }
  }
}

void TemplateDialog::Command(int commandId) {
  // A command without a result leaves the dialog open.
  if (const std::optional<int> result = DialogResultForCommand(commandId)) done(*result);
}

// Enter is OK with or without a default button, and Esc Cancel, as in every window.
void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is not tested, so a keypad key still counts as plain.
  const bool plain =
      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
  const std::optional<std::uint32_t> key = VirtualKeyFor(event->key(), event->modifiers());
  if (plain && key) {
    if (const std::optional<int> command = DialogCommandForKey(*key)) {
      Command(*command);
      return;
    }
  }
  QDialog::keyPressEvent(event);
}
