#pragma once

#include <QLabel>
#include <QString>

// A left-aligned static text control: the text wrapped at word boundaries within the
// control, line breaks kept, tabs expanded to stops every eight average characters of its
// font (as Windows' static controls do), and whatever does not fit cut off. A label to the
// accessibility tools, so a screen reader reads its text; it draws itself.
class StaticText : public QLabel {
 public:
  StaticText(const QString& text, QWidget* parent);
  int tabStopDistance() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
