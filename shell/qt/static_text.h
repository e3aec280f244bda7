#pragma once

#include <QString>
#include <QWidget>

// A left-aligned static text control: the text wrapped at word boundaries within the
// control, line breaks kept, tabs expanded to stops every eight average characters (as
// Windows' static controls do), and whatever does not fit cut off.
class StaticText : public QWidget {
 public:
  StaticText(const QString& text, int averageCharWidth, QWidget* parent);
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  int tabStop_;
};
