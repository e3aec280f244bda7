#include "shell/qt/main_menu.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "shell/qt/accessible_menu_item.h"
#include "shell/qt/latin1.h"
#include "shell/resources/menu_table.h"

MainMenu::MainMenu(QMenuBar& bar, std::function<void(int)> onCommand) {
  for (const res::MenuPopup& popup : res::kMainMenuItems) {
    QMenu* menu = bar.addMenu(Latin1(popup.label));
    QActionGroup* radios = nullptr;  // the group of the radio items just added
    for (const res::MenuItem& item : popup.items) {
      // QMenu draws the text after a tab in the shortcut column, as Windows menus do.
      // Marked before the menu holds it, so that Qt never makes its own interface for it.
      auto* action = new QAction(Latin1(item.label), menu);
      DescribeAsMenuItem(*action);
      menu->addAction(action);
      if (item.kind == res::ItemKind::kRadio) {
        // An exclusive group draws its items with a bullet and keeps one checked; what
        // Qt checks on a click is what the command then checks.
        if (!radios) radios = new QActionGroup(menu);
        radios->addAction(action);
      } else {
        radios = nullptr;
      }
      if (item.kind != res::ItemKind::kPlain) {
        action->setCheckable(true);
        action->setChecked(item.checked);
      }
      const int id = item.commandId;
      QObject::connect(action, &QAction::triggered, menu, [onCommand, id] { onCommand(id); });
      items_[id] = action;
    }
  }
}

QAction* MainMenu::Item(int commandId) const {
  const auto found = items_.find(commandId);
  return found == items_.end() ? nullptr : found->second;
}
