#include "shell/qt/board_voice.h"

#include <QTimer>

#include "shell/board_text.h"
#include "shell/qt/latin1.h"
#include "view/pole_picking.h"

BoardVoice::BoardVoice(const Game& game, const View& view)
    : game_(game),
      view_(view),
      announcer_(game, [this](const std::string& line) { pending_.push_back(Latin1(line)); }) {}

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
  return Latin1(::PoleText(game_.board, pole % 4, pole / 4));
}

std::optional<QPoint> BoardVoice::PolePoint(int pole) const {
  const std::optional<ClientPoint> point = ::PolePoint(game_, view_, pole % 4, pole / 4);
  if (!point) return std::nullopt;
  return QPoint(point->x, point->y);
}
