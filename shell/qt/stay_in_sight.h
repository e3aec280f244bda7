#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a modal box or dialog and the window it belongs to in sight while the box is up.
// A window manager may minimise either (openbox offers a minimise button on every dialog and
// takes the window under it along); with no taskbar there would be no way back to the game,
// and the box holds the window's input meanwhile. A minimise of either is undone at once.
class StayInSight : public QObject {
 public:
  // Watches the box and its owner's top-level window; owned by the box.
  explicit StayInSight(QWidget& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Restore();

  QPointer<QWidget> box_;
  QPointer<QWidget> window_;
  bool restorePending_ = false;
};
