#include "shell/web/web_program.h"

#include "save/quick_save_format.h"
#include "shell/board_text.h"
#include "shell/web/web_events.h"
#include "view/pole_picking.h"

WebProgram::WebProgram(Page& page, SaveStore& store, PreferenceStore& preferences, Thinker& thinker)
    : page_(page), window_(page), app_(window_, store, preferences, thinker) {
  window_.SetProcedure([this](const Message& message) { return app_.MainWindowProc(message); });
  window_.SetPageEventHandler([this](const Message& message) { OnPageEvent(message); });
  window_.SetFrameShownHandler([this] { ShowPolePad(); });
  app_.AddListener(announcer_);
}

void WebProgram::OnPageEvent(const Message& message) {
  switch (message.id) {
    case web::kFileOpened:
      app_.OpenGameFile(page_.OpenedFile(kQuickSaveMaxBytes));
      return;
    case web::kPlayPole:
      PlayPole(static_cast<int>(message.wParam));
      return;
    case web::kTellBoard:
      for (const std::string& line : announcer_.Board()) page_.Announce(line);
      return;
    default:
      return;
  }
}

// Computed now, from the view and board this click meets: a point taken from an older
// frame could pick another pole once a ball has raised a pole's point.
void WebProgram::PlayPole(int pole) {
  if (pole < 0 || pole >= kPoleCount) return;
  const int x = pole % 4;
  const int y = pole / 4;
  const std::optional<ClientPoint> point = PolePoint(app_.game(), app_.view(), x, y);
  if (!point) {
    page_.Announce(HiddenPoleText(x, y));
    return;
  }
  // What the click will do without a ball, told after it (a mouse player sees it).
  const bool over = app_.game().state.gameOver && !app_.watchActive();
  const bool full = app_.game().board[CellIndex(x, y, kLevels - 1)] != 0;
  const std::intptr_t param = PointParam(point->x, point->y);
  window_.Dispatch({msg::kLButtonDown, mk::kLeftButton, param});
  window_.Dispatch({msg::kLButtonUp, 0, param});
  if (over) {
    page_.Announce(GameOverText());
  } else if (full) {
    page_.Announce(FullPoleText(x, y));
  }
}

void WebProgram::ShowPolePad() {
  page_.ShowPolePad(PolePad(app_.game(), app_.view()),
                    {app_.view().clientWidth, app_.view().clientHeight}, announcer_.Turn());
}

int WebProgram::Run() {
  app_.Startup();
  window_.Create();
  window_.RunMessageLoop();
  app_.Shutdown();
  return window_.exitCode();
}
