/*
 * Plays a script as page events and prints the service calls it causes. A wait first answers an
 * open box, then an open dialog, and reads on in the script only when neither is open. Lines for
 * state, frame and skip are used up inside the wait; another line that parses ends it with its
 * messages. Service calls go through recorder_, whose lines come back to Write. SetApp must come
 * before a wait that reads a state line, since app_ starts null.
 */
#include "tests/shell/scripted_page.h"
#include "tests/support/app_test_access.h"

#include <string>

#include "recording/notation.h"
#include "shell/headless/script_parser.h"
#include "shell/headless/state_block.h"
#include "shell/web/web_events.h"
#include "shell/windows_behaviour/dialog_result.h"

namespace testing_support {

namespace {

// The page events of a script line, as the browser's page sends them: a button going down
// carries its flag, and a click goes down and up.
std::vector<Message> EventsFor(const ScriptLine& line) {
  Message message = MessageFor(line);
  if (line.kind == ScriptLine::Kind::kLeftClick) {
    message.wParam = mk::kLeftButton;
    // The release comes at the point of the press, with wParam 0 because no button is held any
    // more.
    return {message, {msg::kLButtonUp, 0, message.lParam}};
  }
  if (line.kind == ScriptLine::Kind::kRightDown) message.wParam = mk::kRightButton;
  return {message};
}

}  // namespace

ScriptedPage::ScriptedPage(std::istream& script, std::ostream& out, int clientWidth,
                           int clientHeight)
    : script_(script), out_(out), client_{clientWidth, clientHeight} {}

void ScriptedPage::Write(const std::string& line) {
  // Drops what the program does in answer to the final close, such as destroying its window.
  if (!finished_) out_ << line << '\n';
}

void ScriptedPage::WaitForEvents(std::vector<Message>& events) {
  if (boxOpen_) {
    boxOpen_ = false;
    events.push_back({web::kBoxClosed, 0, 0});
    return;
  }
  if (dialogOpen_) {
    dialogOpen_ = false;
    events.push_back({web::kDialogCommand, dlg::kOk, 0});
    return;
  }
  std::string text;
  while (!finished_ && std::getline(script_, text)) {
    const ParsedLine parsed = ParseScriptLine(text);
    // A line that fails to parse ends the script just as its last line does.
    if (!parsed.ok) break;
    const ScriptLine& line = parsed.line;
    if (line.kind == ScriptLine::Kind::kState) {
      PrintState(out_, app_->game(), app_->view(), app_->watchActive());
    } else if (line.kind == ScriptLine::Kind::kFrame) {
      PrintFrame(out_, surface_.lastFrame());
    } else if (line.kind != ScriptLine::Kind::kSkip) {
      if (line.kind == ScriptLine::Kind::kSize) {
        // Set before the event is handed out, so ClientSize already gives the new size when the
        // program handles the message.
        client_ = {static_cast<int>(line.a), static_cast<int>(line.b)};
      }
      events = EventsFor(line);
      return;
    }
  }
  // Stays set, so a further wait with no box or dialog open gives another close.
  finished_ = true;
  events.push_back({msg::kClose, 0, 0});
}

void ScriptedPage::SetCaption(std::string_view text) {
  recorder_.SetStatusText(text);
}

void ScriptedPage::SetMenuItemEnabled(int commandId, bool enabled) {
  if (commandId == cmd::kRedoMove) recorder_.SetRedoItemEnabled(enabled);
}

void ScriptedPage::StartTimer(int id, int intervalMs) {
  recorder_.StartTimer(id, intervalMs);
}

void ScriptedPage::StopTimer(int id) {
  recorder_.StopTimer(id);
}

void ScriptedPage::RepaintRequested() {
  recorder_.RequestRepaint();
}

void ScriptedPage::DestroyWindow() {
  Write(notation::Destroy());
}

void ScriptedPage::OpenMessageBox(std::string_view text) {
  recorder_.ShowMessage(text);
  boxOpen_ = true;
}

void ScriptedPage::OpenDialog(const res::DialogTemplate& dialogTemplate) {
  recorder_.ShowModalDialog(dialogTemplate.id);
  dialogOpen_ = true;
}

}  // namespace testing_support
