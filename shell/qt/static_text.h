#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <vector>

// The left-aligned static text controls of a dialog, drawn each in its own place: the text
// wrapped at word boundaries within the control, line breaks kept, tabs expanded to stops
// every eight average characters of its font (as Windows' static controls do), and whatever
// does not fit cut off. To the accessibility tools they are one label, whose text is theirs
// in reading order, so that a screen reader reads a paragraph split over two controls as one.
class StaticText : public QLabel {
 public:
  struct Piece {
    QString text;
    QRect place;  // in the parent's coordinates
  };

  // pieces: the controls, in the template's order; reading: their text as it reads.
  StaticText(std::vector<Piece> pieces, const QString& reading, QWidget* parent);

  const std::vector<Piece>& pieces() const { return pieces_; }
  int tabStopDistance() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Piece> pieces_;
};
