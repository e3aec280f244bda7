#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>

#include "shell/qt/icons.h"
#include "shell/qt/latin1.h"
#include "shell/qt/menu_bar.h"
#include "shell/resources/resource_ids.h"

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
  resize(std::max(width - frame.width(), 1), std::max(height - frame.height(), 1));
  move(x, y);  // a top-level widget's position is its frame's
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The window goes only when it is destroyed, which the owner does in answer.
  event->ignore();
  if (onClose_) onClose_();
}
