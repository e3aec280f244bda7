#include "shell/qt/static_text.h"

#include <QPainter>
#include <QTextOption>

StaticText::StaticText(const QString& text, int averageCharWidth, QWidget* parent)
    : QWidget(parent), text_(text), tabStop_(8 * averageCharWidth) {}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setPen(palette().color(QPalette::WindowText));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WordWrap);
  option.setTabStopDistance(tabStop_);
  painter.drawText(QRectF(rect()), text_, option);
}
