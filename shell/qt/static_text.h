#pragma once

#include <QString>
#include <QWidget>

// A left-aligned static text control: the text wrapped at word boundaries within the
// control, line breaks kept, tabs expanded to stops every eight average characters of its
// font (as Windows' static controls do), and whatever does not fit cut off.
class StaticText : public QWidget {
 public:
  StaticText(const QString& text, QWidget* parent);
  const QString& text() const { return text_; }
  int tabStopDistance() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};
