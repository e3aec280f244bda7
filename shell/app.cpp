#include "shell/app.h"

#include "save/quick_save.h"
#include "view/pole_picking.h"

App::App(WindowHost& host, SaveStore& store)
    : host_(host),
      store_(store),
      renderer(game, view, host),
      backBuffer(host, view, renderer),
      moves(game, host, renderer) {}

SaveStore& App::WorkingFolderStore() {
  static FolderSaveStore store(QuickSaveFileName);
  return store;
}

void App::Startup() {
  view.BuildScene();
  game.NewGame();
}

void App::Shutdown() {
  view.ClearSegments();
  game.balls.clear();
}

std::optional<std::intptr_t> App::MainWindowProc(const Message& message) {
  // Pointer positions are the two 16-bit halves of lParam, each read unsigned.
  const int x = LowWord(message.lParam);
  const int y = HighWord(message.lParam);
  switch (message.id) {
    case msg::kPaint:
      OnPaint();
      return 0;
    case msg::kSize:
      backBuffer.Resize();
      return 0;
    case msg::kDestroy:
      backBuffer.Release();
      host_.PostQuitMessage(0);
      return 0;
    case msg::kKeyDown:
      OnKeyDown(message.wParam);
      return 0;
    case msg::kCommand:
      return OnCommand(message);
    case msg::kTimer:
      // Watch mode starts the only timer, so every tick is a watch tick.
      moves.OnWatchTimer();
      return 0;
    case msg::kMouseMove:
      OnMouseMove(x, y);
      return 0;
    case msg::kLButtonDown:
      OnLeftButtonDown(x, y);
      return 0;
    case msg::kRButtonDown:
      drag.dragLastX = x;
      drag.dragLastY = y;
      drag.dragActive = true;
      return 0;
    case msg::kRButtonUp:
      drag.dragActive = false;
      return 0;
    default:
      return std::nullopt;
  }
}

// The first paint makes the back buffer, greys the Redo item and draws the initial view;
// every paint then copies the buffer onto the window.
void App::OnPaint() {
  if (backBuffer.firstPaintPending()) {
    backBuffer.Create();
    moves.GreyRedoItem();
    renderer.DrawInitialView();
  }
  backBuffer.CopyToWindow();
}

void App::OnMouseMove(int x, int y) {
  if (!drag.dragActive) return;
  const int dx = x - drag.dragLastX;
  const int dy = y - drag.dragLastY;
  drag.dragLastX = x;
  drag.dragLastY = y;
  view.DragRotate(dx, dy);
  renderer.RenderFrame(true);
}

void App::OnLeftButtonDown(int x, int y) {
  moves.StopWatchMode();
  if (game.state.gameOver) return;
  game.ClearHighlights();
  const PolePick pick = PickPole(game, view, x, y);
  if (pick.found) moves.PlayMove(pick.x, pick.y, true);
}
