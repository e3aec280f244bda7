#include "shell/app.h"

#include "save/quick_save.h"
#include "view/pole_picking.h"

App::App(WindowHost& host, SaveStore& store)
    : host_(host),
      store_(store),
      renderer_(game_, view_, host),
      backBuffer_(host, view_, renderer_),
      session_(game_, host, renderer_) {}

SaveStore& App::WorkingFolderStore() {
  static FolderSaveStore store(QuickSaveFileName);
  return store;
}

void App::Startup() {
  view_.BuildScene();
  game_.NewGame();
}

void App::Shutdown() {
  view_.ClearSegments();
  game_.balls.clear();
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
      backBuffer_.Resize();
      return 0;
    case msg::kDestroy:
      backBuffer_.Release();
      host_.PostQuitMessage(0);
      return 0;
    case msg::kKeyDown:
      OnKeyDown(message.wParam);
      return 0;
    case msg::kCommand:
      return OnCommand(message);
    case msg::kTimer:
      // Watch mode starts the only timer, so every tick is a watch tick.
      session_.OnWatchTimer();
      return 0;
    case msg::kMouseMove:
      OnMouseMove(x, y);
      return 0;
    case msg::kLButtonDown:
      OnLeftButtonDown(x, y);
      return 0;
    case msg::kRButtonDown:
      drag_.dragLastX = x;
      drag_.dragLastY = y;
      drag_.dragActive = true;
      return 0;
    case msg::kRButtonUp:
      drag_.dragActive = false;
      return 0;
    default:
      return std::nullopt;
  }
}

// The first paint makes the back buffer, greys the Redo item and draws the initial view;
// every paint then copies the buffer onto the window.
void App::OnPaint() {
  if (backBuffer_.firstPaintPending()) {
    backBuffer_.Create();
    session_.GreyRedoItem();
    renderer_.DrawInitialView();
  }
  backBuffer_.CopyToWindow();
}

void App::OnMouseMove(int x, int y) {
  if (!drag_.dragActive) return;
  const int dx = x - drag_.dragLastX;
  const int dy = y - drag_.dragLastY;
  drag_.dragLastX = x;
  drag_.dragLastY = y;
  view_.DragRotate(dx, dy);
  renderer_.RenderFrame(true);
}

void App::OnLeftButtonDown(int x, int y) {
  session_.StopWatchMode();
  if (game_.state.gameOver) return;
  game_.ClearHighlights();
  const PolePick pick = PickPole(game_, view_, x, y);
  if (pick.found) session_.moves().PlayMove(pick.x, pick.y, true);
}
