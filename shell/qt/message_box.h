#pragma once

#include <QMessageBox>

#include "shell/resources/message_box.h"

// The program's message box: its caption, the text and one OK button, laid out as the system
// box of the native program lays it out without an icon (the text centred, equal margins on
// both sides) and wide enough for the caption beside the window manager's title-bar controls.
// The text is never wrapped or cut: the box is as wide as its longest line needs. A
// QMessageBox still, so that a screen reader announces it as an alert.
class MessageBox : public QMessageBox {
 public:
  // The narrowest box, in layout pixels.
  static constexpr int kMinimumWidth = res::kMessageBoxMinimumWidth;

  MessageBox(const QString& caption, const QString& text, QWidget* owner);

 protected:
  // Centred over the game's window, on the screen.
  void showEvent(QShowEvent* event) override;
};
