#pragma once

#include <QPointer>
#include <QStringList>

#include "shell/announcer.h"
#include "shell/app.h"
#include "shell/game_listener.h"
#include "shell/qt/board_reading.h"
#include "shell/qt/board_widget.h"

// The game told on the board for a screen reader: every report of the game and the session
// becomes one announcement on the board (the Announcer's words; a ball that wins and its win
// are one announcement, the win an alert too), and the board's reading comes from the game
// and the view as they stand.
class BoardVoice : public GameListener, public BoardReading {
 public:
  explicit BoardVoice(const App& app);

  // The board that speaks from now on, its first announcement whose turn it is.
  void SpeakOn(BoardWidget& board);

  void OnBallPlayed(const PlayedBall& ball) override;
  void OnBallTakenBack(const TakenBackBall& ball) override;
  void OnNewGame() override;
  void OnGameLoaded() override;
  void OnReplayStarted() override;
  void OnReplayOver() override;
  void OnComputerRule(ComputerRule rule) override;

  QStringList BoardLines() const override;
  QString PoleText(int pole) const override;
  std::optional<QPoint> PolePoint(int pole) const override;
  QString HiddenPoleText(int pole) const override;
  QString NoBallText(int pole) const override;

 private:
  // Says the lines the announcer gave since the last time, as one announcement.
  void Publish(bool alert = false);

  const App& app_;
  QStringList pending_;
  Announcer announcer_;
  QPointer<BoardWidget> board_;
};
