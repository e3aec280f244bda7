#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "shell/qt/board_widget.h"
#include "shell/qt/main_menu.h"

// The main window: title, icon, menu 109 and the board as its client area. Closing it is a
// request that the owner answers (the window procedure's default destroys the window).
class MainWindow : public QMainWindow {
 public:
  MainWindow(std::function<void(int commandId)> onCommand, std::function<void()> onClose);

  BoardWidget& board() { return *board_; }
  const MainMenu& menu() const { return *menu_; }

  // Top-left corner at (x, y) and the given outer size, frame and caption included, as far
  // as the frame is known yet; call again once the window is shown.
  void PlaceOuter(int x, int y, int width, int height);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  BoardWidget* board_;  // owned as the central widget
  std::unique_ptr<MainMenu> menu_;
  std::function<void()> onClose_;
};
