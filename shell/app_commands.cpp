/*
 * Carries out the menu commands and the loading of a file handed in from elsewhere. The low word
 * of wParam picks the command; what the switch does not know is offered to the computer opponent,
 * and if it declines too, nullopt leaves the message to the default handling. Both ways of loading
 * meet in LoadGame, which reaches the session and the screen only once the bytes have loaded.
 */
#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "shell/app.h"

// Every command, known or not, first ends a running replay and clears the highlights. Only
// some commands draw afterwards, so a cleared outline can stay on the screen for a while.
std::optional<std::intptr_t> App::OnCommand(const Message& message) {
  BeginCommand();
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
      // These bytes come from the store itself, so they are not written back to it.
      LoadGame(store_.Read(kQuickSaveMaxBytes), false);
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

void App::BeginCommand() {
  session_.StopWatchMode();
  game_.ClearHighlights();
}

void App::OpenGameFile(const std::optional<std::vector<std::uint8_t>>& bytes) {
  BeginCommand();
  LoadGame(bytes, true);
}

void App::LoadGame(const std::optional<std::vector<std::uint8_t>>& bytes, bool keep) {
  // The null test comes first because the bytes are dereferenced next. Either failure returns
  // before the store, the session or the drawing is touched.
  if (!bytes || !LoadQuickGameFromBytes(game_, *bytes)) {
    boxes_.ShowMessage("Couldn't Load");
    return;
  }
  if (keep) store_.Write(*bytes);
  session_.Loaded();
  renderer_.RenderFrame(true);
  boxes_.ShowMessage("Loaded");
}
