#pragma once

#include <QAction>
#include <functional>
#include <map>

class QMenuBar;

// Menu 109 built into a menu bar. Labels keep their access letters, and the shortcut hints
// after the tab show in the shortcut column without becoming shortcuts: those keys reach
// the window procedure as plain key presses. Each item sends its command id.
class MainMenu {
 public:
  MainMenu(QMenuBar& bar, std::function<void(int commandId)> onCommand);

  // The item of that command, or nullptr.
  QAction* Item(int commandId) const;

 private:
  std::map<int, QAction*> items_;  // owned by their menus
};
