#pragma once

#include <QMenuBar>
#include <QPointer>
#include <functional>

#include "shell/windows_behaviour/menu_keyboard.h"

class QMenu;

// The main window's menu bar with the keyboard mode of a Windows menu bar (shell/
// menu_keyboard.h decides it; an open menu's own keys are Qt's): Alt pressed and released
// alone, or F10, gives the bar the keyboard with its first title highlighted, and so on.
// Whenever the bar lets go of the keyboard, the keys go back to the client area.
class MenuBar : public QMenuBar {
 public:
  // client: the widget that has the keyboard whenever the bar does not.
  MenuBar(QWidget* client, QWidget* parent);

  // The title that has the keyboard, -1 while the keys go to the client area (or to an
  // open menu).
  int keyboardTitle() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Gives the input to the keyboard mode, then makes the bar show what it says: a menu
  // opened or closed, the keyboard with the bar or back with the client area.
  void Steer(const std::function<void()>& input);
  void OpenTitle(int title);
  // Tells the accessibility tools that the title has the focus.
  void AnnounceTitle(int title);
  void GiveKeysBack();
  int TitleOfMenu(const QObject* object) const;
  QMenu* OpenMenu() const;
  bool IsOurs(const QObject* object) const;

  QPointer<QWidget> client_;
  MenuKeyboard keys_;
};
