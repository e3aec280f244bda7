#include "shell/app.h"

#include "save/quick_save.h"
#include "view/pole_picking.h"

App::App(WindowHost& host, SaveStore& store, PreferenceStore& preferences, Thinker& thinker)
    : host_(host),
      store_(store),
      preferences_(preferences),
      renderer_(game_, view_, host),
      backBuffer_(host, view_, renderer_),
      boxes_(host),
      session_(game_, boxes_, renderer_),
      levels_(computer_, thinker),
      opponent_(game_, session_, boxes_, renderer_, levels_, preferences_) {
  session_.AddListener(opponent_);
}

SaveStore& App::WorkingFolderStore() {
  static FolderSaveStore store(QuickSaveFileName);
  return store;
}

PreferenceStore& App::NoPreferences() {
  static NoPreferenceStore store;
  return store;
}

Thinker& App::ThinkNow() {
  static ThinkerNow thinker;
  return thinker;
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
  // A click, a key or a command ends a demonstration game and takes a hint's mark off,
  // except the Computer menu's choices of sides and level. Turning the view keeps the mark.
  switch (message.id) {
    case msg::kCommand:
      if (ComputerOpponent::IsChoice(LowWord(static_cast<std::intptr_t>(message.wParam)))) break;
      [[fallthrough]];
    case msg::kKeyDown:
    case msg::kLButtonDown:
      opponent_.ClearHint();
      [[fallthrough]];
    case msg::kRButtonDown:
      opponent_.StopDemonstration();
      break;
    default:
      break;
  }
  const std::optional<std::intptr_t> result = Dispatch(message);
  // Whatever the event did, the computer's pause follows the turn; a message a box's loop
  // hands on leaves that to the handler that opened the box, once it has closed, so every
  // window shows the calls in the same order.
  if (!boxes_.boxOpen()) opponent_.Reconsider();
  return result;
}

std::optional<std::intptr_t> App::Dispatch(const Message& message) {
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
      opponent_.Stop();
      backBuffer_.Release();
      host_.PostQuitMessage(0);
      return 0;
    case msg::kKeyDown:
      OnKeyDown(message.wParam);
      return 0;
    case msg::kCommand:
      return OnCommand(message);
    case msg::kTimer:
      // The computer's timer has its own id; every other tick is a watch tick.
      if (message.wParam == static_cast<std::uintptr_t>(kComputerTimerId)) {
        opponent_.OnTimer();
      } else {
        session_.OnWatchTimer();
      }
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
    case msg::kComputerThought:
      opponent_.OnThought(message.wParam == msg::kNoPole ? -1 : static_cast<int>(message.wParam),
                          static_cast<int>(message.lParam));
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
    opponent_.Start();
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
