#include "save/quick_save.h"
#include "shell/app.h"

// Every command, known or not, first ends a running replay and clears the highlights. Only
// some commands draw afterwards, so a cleared outline can stay on the screen for a while.
std::optional<std::intptr_t> App::OnCommand(const Message& message) {
  moves.StopWatchMode();
  game.ClearHighlights();
  switch (LowWord(static_cast<std::intptr_t>(message.wParam))) {
    case cmd::kAbout:
      host_.ShowModalDialog(dlg::kAbout);
      return 0;
    case cmd::kExit:
      host_.DestroyWindow();
      return 0;
    case cmd::kNewGame:
      game.NewGame();
      renderer.RenderFrame(true);
      return 0;
    case cmd::kUndoMove:
      moves.UndoCommand();
      renderer.RenderFrame(true);
      return 0;
    case cmd::kSaveGame:
      host_.ShowMessage(SaveQuickGame(game, store_) ? "Saved" : "Couldn't Save");
      return 0;
    case cmd::kLoadGame:
      if (LoadQuickGame(game, store_)) {
        renderer.RenderFrame(true);
        host_.ShowMessage("Loaded");
      } else {
        host_.ShowMessage("Couldn't Load");
      }
      return 0;
    case cmd::kHelp:
      host_.ShowModalDialog(dlg::kHelp);
      return 0;
    case cmd::kCenterView:
      renderer.CenterView();
      renderer.RenderFrame(true);
      return 0;
    case cmd::kRedoMove:
      moves.RedoCommand();
      renderer.RenderFrame(true);
      return 0;
    case cmd::kWatchMode:
      moves.StartWatchMode();
      return 0;
    default:
      return std::nullopt;
  }
}
