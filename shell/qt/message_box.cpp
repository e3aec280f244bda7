#include "shell/qt/message_box.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

#include "shell/qt/stay_in_sight.h"

MessageBox::MessageBox(const QString& caption, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner) {
  // A text-only OK button, as the system's message box has, whatever the desktop theme gives.
  for (QAbstractButton* button : buttons()) button->setIcon(QIcon());
  new StayInSight(*this);

  // Qt keeps a column for the icon before the text, an indent, even when there is no icon; the
  // system box centres its text between equal margins. The text takes the icon's column too.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!grid || !label) return;
  for (int i = grid->count() - 1; i >= 0; --i) {
    if (QSpacerItem* indent = grid->itemAt(i)->spacerItem()) {
      grid->removeItem(indent);
      delete indent;
    }
  }
  // The icon's label, empty and hidden without an icon, would still be an unnamed label of
  // the box to a screen reader. Qt keeps its pointer, so it stays, off the layout and out of
  // the tree: a never-shown window of its own, which the accessibility tree leaves out.
  if (auto* icon = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    grid->removeWidget(icon);
    icon->setParent(this, Qt::Window);
  }
  grid->removeWidget(label);
  grid->addWidget(label, 0, 0, 1, grid->columnCount());
  label->setAlignment(Qt::AlignCenter);
  if (auto* row = findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"))) {
    row->setCenterButtons(true);
  }
  // Qt sizes the box to its layout's minimum when it is shown, before the window manager
  // frames it.
  const QMargins margins = grid->contentsMargins();
  label->setMinimumWidth(kMinimumWidth - margins.left() - margins.right());
}
