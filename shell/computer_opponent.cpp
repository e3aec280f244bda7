#include "shell/computer_opponent.h"

#include <algorithm>
#include <array>
#include <utility>

#include "shell/board_text.h"
#include "shell/messages.h"

namespace {

constexpr std::array<std::pair<int, EngineLevel>, 3> kLevelItems{{
    {cmd::kLevelClassic, EngineLevel::kClassic},
    {cmd::kLevelStrong, EngineLevel::kStrong},
    {cmd::kLevelExpert, EngineLevel::kExpert},
}};

constexpr std::array<int, 2> kPlaysItems{cmd::kPlaysRed, cmd::kPlaysBlue};

int LevelItem(EngineLevel level) {
  for (const auto& [item, value] : kLevelItems) {
    if (value == level) return item;
  }
  return cmd::kLevelClassic;
}

bool HasFreeCell(const Board& board) {
  return std::find(board.begin(), board.end(), 0) != board.end();
}

}  // namespace

ComputerOpponent::ComputerOpponent(Game& game, GameSession& session, BoxWatch& window,
                                   Renderer& renderer, ComputerLevels& levels,
                                   PreferenceStore& preferences)
    : game_(game),
      session_(session),
      window_(window),
      renderer_(renderer),
      levels_(levels),
      preferences_(preferences) {}

void ComputerOpponent::Start() {
  if (const std::optional<std::string> stored = preferences_.Read()) {
    choices_ = ChoicesFromText(*stored);
  }
  // The menu starts with no side played at Classic; only what differs is set.
  for (int player = 1; player <= 2; ++player) {
    if (choices_.Plays(player)) window_.SetMenuItemChecked(kPlaysItems[player - 1], true);
  }
  if (choices_.level != ComputerChoices{}.level) {
    window_.SetMenuItemChecked(LevelItem(choices_.level), true);
  }
  started_ = true;
}

bool ComputerOpponent::IsChoice(int commandId) {
  return commandId == cmd::kPlaysRed || commandId == cmd::kPlaysBlue ||
         commandId == cmd::kLevelClassic || commandId == cmd::kLevelStrong ||
         commandId == cmd::kLevelExpert;
}

bool ComputerOpponent::OnCommand(int commandId) {
  switch (commandId) {
    case cmd::kPlaysRed:
      SetPlays(1, !choices_.Plays(1));
      return true;
    case cmd::kPlaysBlue:
      SetPlays(2, !choices_.Plays(2));
      return true;
    case cmd::kHint:
      Hint();
      return true;
    default:
      break;
  }
  for (const auto& [item, level] : kLevelItems) {
    if (item != commandId) continue;
    SetLevel(level);
    return true;
  }
  return false;
}

void ComputerOpponent::SetPlays(int player, bool on) {
  choices_.plays[player - 1] = on;
  window_.SetMenuItemChecked(kPlaysItems[player - 1], on);
  preferences_.Write(ChoicesText(choices_));
  // Switched on for the side to move, it moves at once.
  if (on && player == game_.state.currentPlayer && TurnHasCome()) {
    StopPause();
    Move();
  }
}

void ComputerOpponent::SetLevel(EngineLevel level) {
  // An answer of the level before is not this level's.
  moveTicket_ = 0;
  hintTicket_ = 0;
  choices_.level = level;
  window_.SetMenuItemChecked(LevelItem(level), true);
  preferences_.Write(ChoicesText(choices_));
}

void ComputerOpponent::StopDemonstration() {
  if (!choices_.Demonstration()) return;
  choices_.plays = {false, false};
  for (const int item : kPlaysItems) window_.SetMenuItemChecked(item, false);
  preferences_.Write(ChoicesText(choices_));
}

bool ComputerOpponent::TurnHasCome() const {
  return started_ && PlaysSideToMove() && !game_.state.gameOver && !session_.watchActive() &&
         HasFreeCell(game_.board);
}

void ComputerOpponent::Reconsider() {
  const bool due = TurnHasCome();
  if (!due) moveTicket_ = 0;
  if (due && !pausing_ && moveTicket_ == 0) {
    window_.StartTimer(kComputerTimerId, kComputerPauseMs);
    pausing_ = true;
  } else if (!due && pausing_) {
    StopPause();
  }
}

void ComputerOpponent::StopPause() {
  if (!pausing_) return;
  window_.StopTimer(kComputerTimerId);
  pausing_ = false;
}

void ComputerOpponent::OnTimer() {
  // A box's own loop hands the tick on; the move waits for a tick after the box.
  if (!pausing_ || window_.boxOpen()) return;
  StopPause();
  if (TurnHasCome()) Move();
}

void ComputerOpponent::Move() {
  const int ticket = NextTicket();
  const LevelAnswer answer =
      levels_.Choose(choices_.level, game_.board, game_.state.currentPlayer, ticket);
  if (answer.kind == LevelAnswer::Kind::kLater) moveTicket_ = ticket;
  if (answer.kind == LevelAnswer::Kind::kMove) Play(answer.move);
}

void ComputerOpponent::Play(const LevelMove& move) {
  if (move.rule) session_.ComputerChose(*move.rule);
  window_.SetStatusText(move.status);
  session_.moves().PlayMove(move.x, move.y, true);
}

// What the level would play for the side to move, marked and named, and nothing played: the
// random source, the game and the history stay as they are.
void ComputerOpponent::Hint() {
  if (game_.state.gameOver) return;
  const int ticket = NextTicket();
  const LevelAnswer answer =
      levels_.Foresee(choices_.level, game_.board, game_.state.currentPlayer, ticket);
  if (answer.kind == LevelAnswer::Kind::kLater) hintTicket_ = ticket;
  if (answer.kind == LevelAnswer::Kind::kMove) ShowHint(answer.move);
}

void ComputerOpponent::ShowHint(const LevelMove& move) {
  renderer_.SetMarkedPole(Renderer::MarkedPole{move.x, move.y});
  window_.SetStatusText("Hint: " + PoleName(move.x, move.y));
  renderer_.RenderFrame(true);
}

// Every change of the game or of the level since the question zeroed its ticket, so a
// matching ticket means the answer is for the game as it stands.
void ComputerOpponent::OnThought(int pole, int ticket) {
  if (ticket == 0) return;
  const LevelAnswer answer = ComputerLevels::SearchAnswer(choices_.level, pole);
  if (ticket == hintTicket_) {
    hintTicket_ = 0;
    if (answer.kind == LevelAnswer::Kind::kMove) ShowHint(answer.move);
  } else if (ticket == moveTicket_) {
    moveTicket_ = 0;
    // A box's loop handed the answer on: it is asked again once the box has gone.
    if (window_.boxOpen() || !TurnHasCome()) return;
    if (answer.kind == LevelAnswer::Kind::kMove) Play(answer.move);
  }
}
