#include "shell/qt/board_voice.h"

#include <QTimer>

#include "shell/board_text.h"
#include "shell/qt/latin1.h"
#include "view/pole_picking.h"

BoardVoice::BoardVoice(const App& app)
    : app_(app), announcer_(app.game(), [this](const std::string& line) {
        pending_.push_back(Latin1(line));
      }) {}

void BoardVoice::SpeakOn(BoardWidget& board) {
  board_ = &board;
  board.SetReading(this);
  pending_.clear();
  board.Announce(Latin1(announcer_.Turn()), false);
}

void BoardVoice::Publish(bool alert) {
  const QString line = pending_.join(QLatin1Char(' '));
  pending_.clear();
  if (board_ && !line.isEmpty()) board_->Announce(line, alert);
}

void BoardVoice::OnBallPlayed(const PlayedBall& ball) {
  announcer_.OnBallPlayed(ball);
  Publish(ball.win.has_value());
}

void BoardVoice::OnBallTakenBack(const TakenBackBall& ball) {
  announcer_.OnBallTakenBack(ball);
  Publish();
}

void BoardVoice::OnNewGame() {
  // The report comes just before the game is emptied: the poles' new names are told once it
  // has been, before the next event.
  if (!board_) return;
  QTimer::singleShot(0, board_.data(), [this] {
    announcer_.OnNewGame();
    Publish();
  });
}

void BoardVoice::OnGameLoaded() {
  announcer_.OnGameLoaded();
  Publish();
}

void BoardVoice::OnReplayStarted() {
  announcer_.OnReplayStarted();
  Publish();
}

void BoardVoice::OnReplayOver() {
  announcer_.OnReplayOver();
  Publish();
}

void BoardVoice::OnComputerRule(ComputerRule rule) {
  // Said with the ball it chose.
  announcer_.OnComputerRule(rule);
}

QStringList BoardVoice::BoardLines() const {
  QStringList lines;
  for (const std::string& line : announcer_.Board()) lines.push_back(Latin1(line));
  return lines;
}

QString BoardVoice::PoleText(int pole) const {
  return Latin1(::PoleText(app_.game().board, pole % 4, pole / 4));
}

// Computed at the press, from the view and board the click meets: a point taken from an
// older frame could pick another pole once a ball has raised a pole's point.
std::optional<QPoint> BoardVoice::PolePoint(int pole) const {
  const std::optional<ClientPoint> point =
      ::PolePoint(app_.game(), app_.view(), pole % 4, pole / 4);
  if (!point) return std::nullopt;
  return QPoint(point->x, point->y);
}

QString BoardVoice::HiddenPoleText(int pole) const {
  return Latin1(::HiddenPoleText(pole % 4, pole / 4));
}

QString BoardVoice::NoBallText(int pole) const {
  // A click during a replay ends it first, and then plays on a game that was not over.
  const Game& game = app_.game();
  if (game.state.gameOver && !app_.watchActive()) return Latin1(GameOverText());
  if (game.board[CellIndex(pole % 4, pole / 4, kLevels - 1)] != 0) {
    return Latin1(FullPoleText(pole % 4, pole / 4));
  }
  return {};
}
