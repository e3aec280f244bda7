#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

// What the board tells a screen reader, given by the program: the widget knows no game. Poles
// go in the pole pad's order, the computer's pole numbers: pole p is x = p % 4, y = p / 4.
class BoardReading {
 public:
  static constexpr int kPoles = 16;

  virtual ~BoardReading() = default;
  // The whole board, line by line: whose turn, every pole, the last ball, a win.
  virtual QStringList BoardLines() const = 0;
  // The pole's name and its balls bottom to top: "A1: Red, Blue".
  virtual QString PoleText(int pole) const = 0;
  // The client pixel a click must hit to play the pole in the current view; none when no
  // pixel of the client area picks it.
  virtual std::optional<QPoint> PolePoint(int pole) const = 0;
  // Said when a press finds no point for the pole.
  virtual QString HiddenPoleText(int pole) const = 0;
  // Asked just before a press clicks: what the click will do without a ball (the game is
  // over, the pole is full), to be said after it; empty when it plays one.
  virtual QString NoBallText(int pole) const = 0;
};
