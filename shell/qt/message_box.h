#pragma once

#include <QMessageBox>

// The program's message box: its caption, the text and one OK button, laid out as the system
// box of the native program lays it out without an icon (the text centred, equal margins on
// both sides) and wide enough for the caption beside the window manager's title-bar controls.
// A QMessageBox still, so that a screen reader announces it as an alert.
class MessageBox : public QMessageBox {
 public:
  // The narrowest box, in layout pixels. Measured with the caption "QUB": openbox's default
  // theme shows it whole from 140 px on, beside the window icon and its minimise, maximise
  // and close buttons (it keeps all three on a fixed-size dialog); xfwm4 from 110 px on.
  static constexpr int kMinimumWidth = 140;

  MessageBox(const QString& caption, const QString& text, QWidget* owner);
};
