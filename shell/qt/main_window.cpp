#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "shell/qt/icons.h"
#include "shell/qt/latin1.h"
#include "shell/qt/menu_bar.h"
#include "shell/resources/resource_ids.h"
#include "shell/windows_behaviour/box_placement.h"

MainWindow::MainWindow(std::function<void(int)> onCommand, std::function<void()> onClose)
    : board_(new BoardWidget), onClose_(std::move(onClose)) {
  setWindowTitle(Latin1(res::kTitle));
  setWindowIcon(WindowIcon());
  setMenuBar(new MenuBar(board_, this));
  // The menu bar belongs inside the window, whose outer size includes it.
  menuBar()->setNativeMenuBar(false);
  menu_ = std::make_unique<MainMenu>(*menuBar(), std::move(onCommand));
  setCentralWidget(board_);
  board_->setFocus();
}

void MainWindow::PlaceOuter(int x, int y, int width, int height) {
  // Before the window is shown, and without a window manager, the frame is empty.
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize inner(std::max(width - frame.width(), 1), std::max(height - frame.height(), 1));
  resize(inner);
  const QScreen* shownOn = screen();
  const qreal ratio = shownOn ? shownOn->devicePixelRatio() : 1.0;
  PixelRect outer{qRound(x / ratio), qRound(y / ratio), inner.width() + frame.width(),
                  inner.height() + frame.height()};
  if (shownOn) {
    const QRect area = shownOn->availableGeometry();
    outer = box_placement::KeptOnScreen(outer, {area.x(), area.y(), area.width(), area.height()});
  }
  move(outer.x, outer.y);  // a top-level widget's position is its frame's
}

QSize MainWindow::ClientAtOuter(int width, int height) const {
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize chrome = size() - board_->size();
  return {width - frame.width() - chrome.width(), height - frame.height() - chrome.height()};
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window goes only when it is destroyed, which the owner does in answer.
  event->ignore();
  if (onClose_) onClose_();
}
