#include "shell/qt/static_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include "shell/windows_behaviour/dialog_layout.h"

StaticText::StaticText(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

int StaticText::tabStopDistance() const {
  return TabStopDistance(fontMetrics().averageCharWidth());
}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setPen(palette().color(QPalette::WindowText));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WordWrap);
  option.setTabStopDistance(tabStopDistance());
  painter.drawText(QRectF(rect()), text(), option);
}
