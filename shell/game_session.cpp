/*
 * Passes what happens in the game to the listeners, then shows it in the window as frames, menu
 * state and boxes. The move history reports back here, since the session hands itself to it as
 * observer. A watch replay takes every ball back, then a timer redoes them one per tick until none
 * is left to redo.
 */
#include "shell/game_session.h"

GameSession::GameSession(Game& game, WindowServices& window, FrameRenderer& renderer)
    : game_(game), window_(window), renderer_(renderer), moves_(game, *this) {}

void GameSession::OnBallPlayed(const PlayedBall& ball) {
  Tell([&](GameListener& listener) { listener.OnBallPlayed(ball); });
  renderer_.RenderFrame(true);
  // The box comes after the frame, so the winning ball is already drawn while the box holds up
  // this call.
  if (ball.win) window_.ShowMessage("The Game Has been won");
}

void GameSession::OnBallTakenBack(const TakenBackBall& ball) {
  Tell([&](GameListener& listener) { listener.OnBallTakenBack(ball); });
  window_.SetRedoItemEnabled(true);
}

void GameSession::OnHistoryEmptied() {
  Tell([](GameListener& listener) { listener.OnHistoryEmptied(); });
  window_.SetRedoItemEnabled(false);
}

void GameSession::UndoCommand(const std::function<bool()>& another) {
  // The question is asked only after the first ball is back, so it judges the position one ball
  // earlier.
  if (moves_.UndoMove() && another && another()) moves_.UndoMove();
  window_.SetRedoItemEnabled(true);
}

void GameSession::RedoCommand(const std::function<bool()>& another) {
  bool remain = moves_.RedoMove();
  if (remain && another && another()) remain = moves_.RedoMove();
  if (!remain) window_.SetRedoItemEnabled(false);
}

void GameSession::GreyRedoItem() {
  window_.SetRedoItemEnabled(false);
}

void GameSession::NewGame() {
  game_.NewGame();
  Tell([](GameListener& listener) { listener.OnNewGame(); });
}

void GameSession::Loaded() {
  Tell([](GameListener& listener) { listener.OnGameLoaded(); });
}

void GameSession::ComputerChose(ComputerRule rule) {
  Tell([rule](GameListener& listener) { listener.OnComputerRule(rule); });
}

void GameSession::StartWatchMode() {
  // Kept before the balls are taken back; StopWatchMode restores it, whatever the replay did to
  // the flag.
  savedGameOver_ = game_.state.gameOver;
  Tell([](GameListener& listener) { listener.OnReplayStarted(); });
  moves_.UndoAll();
  window_.StartTimer(kWatchTimerId, kWatchIntervalMs);
  watchActive_ = true;
  renderer_.SetWatchCaption(true);
  renderer_.RenderFrame(true);
}

void GameSession::OnWatchTimer() {
  if (!game_.redoStack.empty()) {
    moves_.RedoMove();
    renderer_.RenderFrame(true);
    // The tick that redoes the last ball also ends the replay, so three balls take three ticks.
    if (!game_.redoStack.empty()) return;
  }
  StopWatchMode();
}

void GameSession::StopWatchMode() {
  if (!watchActive_) return;
  // Timer and flag are cleared before the box opens, because its loop still delivers ticks; a
  // second call meanwhile returns at the check above.
  window_.StopTimer(kWatchTimerId);
  game_.state.gameOver = savedGameOver_;
  watchActive_ = false;
  renderer_.SetWatchCaption(false);
  Tell([](GameListener& listener) { listener.OnReplayOver(); });
  window_.ShowMessage("Watch mode over");
  renderer_.RenderFrame(true);
}
