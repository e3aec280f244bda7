#include "shell/web/web_program.h"

#include <system_error>
#include <utility>

#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "save/regular_file.h"
#include "shell/board_text.h"
#include "shell/web/web_events.h"
#include "view/pole_picking.h"

namespace fs = std::filesystem;

WebProgram::WebProgram(Page& page, SaveStore& store, fs::path openedFolder)
    : page_(page),
      store_(store),
      openedFolder_(std::move(openedFolder)),
      window_(page),
      app_(window_, commandStore_) {
  window_.SetProcedure([this](const Message& message) { return app_.MainWindowProc(message); });
  window_.SetPageEventHandler([this](const Message& message) { OnPageEvent(message); });
  window_.SetFrameShownHandler([this] { ShowPolePad(); });
  app_.AddListener(announcer_);
}

void WebProgram::OnPageEvent(const Message& message) {
  switch (message.id) {
    case web::kFileOpened:
      LoadOpenedFile();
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

void WebProgram::CommandStore::ReadNextFrom(std::optional<std::vector<std::uint8_t>> bytes) {
  opened_ = true;
  openedBytes_ = std::move(bytes);
}

std::optional<std::vector<std::uint8_t>> WebProgram::CommandStore::Read(std::size_t maxBytes) {
  if (!opened_) return stored_.Read(maxBytes);
  opened_ = false;
  if (openedBytes_ && openedBytes_->size() > maxBytes) return std::nullopt;
  return std::exchange(openedBytes_, std::nullopt);
}

// A file opened from the disk is loaded by the program's own Load Game command: the same
// loader checks it, the same boxes answer, and a damaged file changes nothing. A file that
// loads becomes the page's quick-save file, stored before the box opens, so the game moves
// from the disk into the page as it moves between desktop folders.
void WebProgram::LoadOpenedFile() {
  const fs::path opened = openedFolder_ / QuickSaveFileName;
  std::optional<std::vector<std::uint8_t>> bytes = ReadRegularFile(opened, kQuickSaveMaxBytes);
  std::error_code error;
  fs::remove(opened, error);
  Game check;
  if (bytes && LoadQuickGameFromBytes(check, *bytes)) store_.Write(*bytes);
  commandStore_.ReadNextFrom(std::move(bytes));
  window_.Dispatch({msg::kCommand, cmd::kLoadGame, 0});
}
