#pragma once

#include <QMenuBar>
#include <QPointer>

class QMenu;

// The main window's menu bar with the keyboard mode of a Windows menu bar: Alt pressed and
// released alone, or F10, gives the bar the keyboard with its first title highlighted; Left
// and Right move the highlight, Enter, Up, Down or a title's access letter open that menu,
// and Esc leaves the bar. Esc in an open menu closes it and leaves its title highlighted;
// Alt or F10 in an open menu closes it and leaves the bar. A click anywhere leaves the bar
// too. Whenever the bar lets go of the keyboard, the keys go back to the client area.
class MenuBar : public QMenuBar {
 public:
  // client: the widget that has the keyboard whenever the bar does not.
  MenuBar(QWidget* client, QWidget* parent);

  // The title that has the keyboard, -1 while the keys go to the client area (or to an
  // open menu).
  int keyboardTitle() const { return keyboardTitle_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void EnterKeyboardMode(int title);
  void LeaveKeyboardMode();
  // Alt alone or F10: into the bar, or out of it (and out of an open menu).
  void ToggleKeyboardMode();
  void OpenTitle(int title);
  int TitleOfMenu(const QObject* object) const;
  QMenu* OpenMenu() const;
  int TitleWithAccessKey(const QString& text) const;
  bool IsOurs(const QObject* object) const;

  QPointer<QWidget> client_;
  int keyboardTitle_ = -1;
  bool altAlone_ = false;  // Alt is down and nothing else happened since
};
