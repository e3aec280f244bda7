/*
 * Merges several dialog texts into one label: the constructor stretches it over all the pieces'
 * places and stores the reading text, while painting passes that text over and draws the pieces.
 */
#include "shell/qt/static_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include "shell/windows_behaviour/dialog_layout.h"

StaticText::StaticText(std::vector<Piece> pieces, const QString& reading, QWidget* parent)
    : QLabel(parent), pieces_(std::move(pieces)) {
  setTextFormat(Qt::PlainText);
  setText(reading);
  QRect all;
  for (const Piece& piece : pieces_) all |= piece.place;
  setGeometry(all);
}

int StaticText::tabStopDistance() const {
  return TabStopDistance(fontMetrics().averageCharWidth());
}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WordWrap);
  option.setTabStopDistance(tabStopDistance());
  for (const Piece& piece : pieces_) {
    // Painting starts from the label's own corner, so a piece at y 48 in a label at y 7 is drawn
    // at 41.
    const QRect place = piece.place.translated(-pos());
    painter.setClipRect(place);
    painter.drawText(QRectF(place), piece.text, option);
  }
}
