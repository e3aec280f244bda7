#include "save/quick_save.h"
#include "shell/app.h"

// Every command, known or not, first ends a running replay and clears the highlights. Only
// some commands draw afterwards, so a cleared outline can stay on the screen for a while.
std::optional<std::intptr_t> App::OnCommand(const Message& message) {
  session_.StopWatchMode();
  game_.ClearHighlights();
  switch (LowWord(static_cast<std::intptr_t>(message.wParam))) {
    case cmd::kAbout:
      boxes_.ShowModalDialog(dlg::kAbout);
      return 0;
    case cmd::kExit:
      host_.DestroyWindow();
      return 0;
    case cmd::kNewGame:
      session_.NewGame();
      renderer_.RenderFrame(true);
      return 0;
    case cmd::kUndoMove:
      session_.UndoCommand([this] { return opponent_.PlaysSideToMove(); });
      renderer_.RenderFrame(true);
      return 0;
    case cmd::kSaveGame:
      boxes_.ShowMessage(SaveQuickGame(game_, store_) ? "Saved" : "Couldn't Save");
      return 0;
    case cmd::kLoadGame:
      if (LoadQuickGame(game_, store_)) {
        session_.Loaded();
        renderer_.RenderFrame(true);
        boxes_.ShowMessage("Loaded");
      } else {
        boxes_.ShowMessage("Couldn't Load");
      }
      return 0;
    case cmd::kHelp:
      boxes_.ShowModalDialog(dlg::kHelp);
      return 0;
    case cmd::kCenterView:
      renderer_.CenterView();
      renderer_.RenderFrame(true);
      return 0;
    case cmd::kRedoMove:
      session_.RedoCommand([this] { return opponent_.PlaysSideToMove(); });
      renderer_.RenderFrame(true);
      return 0;
    case cmd::kWatchMode:
      session_.StartWatchMode();
      return 0;
    default:
      if (opponent_.OnCommand(LowWord(static_cast<std::intptr_t>(message.wParam)))) return 0;
      return std::nullopt;
  }
}
