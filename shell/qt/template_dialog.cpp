#include "shell/qt/template_dialog.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "shell/dialog_proc.h"
#include "shell/qt/icons.h"
#include "shell/qt/latin1.h"
#include "shell/qt/static_text.h"

namespace {

// The template's font if the system has it, else the substitute of the resource table.
QFont TemplateFont(const res::DialogTemplate& dialogTemplate) {
  const QString family = Latin1(dialogTemplate.fontFamily);
  if (QFontDatabase::hasFamily(family)) return QFont(family, dialogTemplate.fontPointSize);
  QFont font(Latin1(res::kSubstituteFontFamily), res::kSubstituteFontPointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

constexpr int kIconSize = 32;  // an icon control takes its icon's size

}  // namespace

TemplateDialog::TemplateDialog(const res::DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(Latin1(dialogTemplate.title));
  setFont(TemplateFont(dialogTemplate));
  const QFontMetrics metrics(font());
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  base_ = BaseUnitsFor(alphabet, metrics.height());

  const QRect frame =
      ToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.width, dialogTemplate.height);
  setFixedSize(frame.size());
  const QPoint origin = owner ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  move(origin + frame.topLeft());
  for (const res::DialogControl& control : dialogTemplate.controls) AddControl(control);
}

QRect TemplateDialog::ToPixels(int x, int y, int width, int height) const {
  return QRect(DialogUnitsToPixelsX(x, base_), DialogUnitsToPixelsY(y, base_),
               DialogUnitsToPixelsX(width, base_), DialogUnitsToPixelsY(height, base_));
}

void TemplateDialog::AddControl(const res::DialogControl& control) {
  const QRect place = ToPixels(control.x, control.y, control.width, control.height);
  switch (control.kind) {
    case res::ControlKind::kIcon: {
      auto* icon = new QLabel(this);
      icon->setPixmap(IconImage(control.iconId, kIconSize));
      icon->setGeometry(QRect(place.topLeft(), QSize(kIconSize, kIconSize)));
      icon->setObjectName(QStringLiteral("icon%1").arg(control.iconId));
      break;
    }
    case res::ControlKind::kStaticText: {
      auto* text = new StaticText(Latin1(control.text), this);
      text->setGeometry(place);
      break;
    }
    case res::ControlKind::kDefaultButton: {
      auto* button = new QPushButton(Latin1(control.text), this);
      button->setGeometry(place);
      button->setDefault(true);
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] { Command(id); });
      button->setFocus();
      break;
    }
  }
}

void TemplateDialog::Command(int commandId) {
  if (const std::optional<int> result = DialogResultForCommand(commandId)) done(*result);
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter &&
      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    Command(dlg::kOk);  // with or without a default button
    return;
  }
  QDialog::keyPressEvent(event);
}
