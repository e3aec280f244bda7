#pragma once

#include <QWidget>
#include <functional>

#include "shell/messages.h"
#include "shell/qt/board_reading.h"

class QImage;
class QPainter;

// The client area of the main window. It decides nothing: every paint, size, key and mouse
// event becomes the window procedure's message and goes to the sink, and in a paint the
// back buffer is copied on through CopyBackBuffer. To a screen reader it is the board
// (shell/qt/accessible_board.h): its poles, each played by a click at its point, the board as
// text, and the announcements of what happened.
class BoardWidget : public QWidget {
 public:
  using Sink = std::function<void(const Message&)>;

  explicit BoardWidget(QWidget* parent = nullptr);

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Only within a paint event: draws the image's part that stands for the client pixels
  // (0, 0, width, height) there.
  void CopyBackBuffer(const QImage& image, int width, int height);
  int paintCount() const { return paintCount_; }

  // What the board says of the game; nullptr: nothing yet. It must outlive the widget or be
  // taken back first.
  void SetReading(const BoardReading* reading) { reading_ = reading; }
  const BoardReading* reading() const { return reading_; }

  // Says the line on the board, which has the keyboard focus: its accessible description
  // becomes the line (a screen reader speaks a new description of the focused object), and
  // a win comes as an alert too. The poles' names follow the board first.
  void Announce(const QString& line, bool alert);
  const QString& announcement() const { return announcement_; }

  // Plays the pole as a mouse does: a left click at its point, sent once the caller has
  // returned (a screen reader's request must not wait for the win box).
  void PressPole(int pole);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // Tab is a key like any other here, not a focus move.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  void Send(std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam);

  Sink sink_;
  QPainter* painter_ = nullptr;  // set during a paint event
  int paintCount_ = 0;
  const BoardReading* reading_ = nullptr;
  QString announcement_;
};
