#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_observer.h"

// The board in words, the same in every window: the names the pole pad shows and screen
// readers speak. A pole is named by a letter for x (A to D) and a number for y (1 to 4);
// levels count from 1 at the bottom; player 1 is Red, player 2 Blue, the colours of their
// balls.

std::string PoleName(int x, int y);
std::string PlayerName(int player);
// "B3 level 2"
std::string CellName(const LineCell& cell);
// "Red, Blue" bottom to top, or "empty".
std::string PoleContents(const Board& board, int x, int y);
// "B3: Red, Blue"
std::string PoleText(const Board& board, int x, int y);
// "Red wins: A1 level 1, B2 level 2, C3 level 3, D4 level 4"
std::string WinText(const WinningLine& line);

// Said when a pole cannot be clicked in the view as it is turned: another pole's point covers
// it, or it lies out of the window.
std::string HiddenPoleText(int x, int y);

// Said after a pole pressed without a pointer played no ball: the pole is full, or the game
// is over.
std::string FullPoleText(int x, int y);
std::string GameOverText();

// A line of four owned by one player, looked for along all 76 lines; the first found.
std::optional<WinningLine> FindCompleteLine(const Board& board);

// Whose turn it is, or who has won: "Red to move", "Red has won".
std::string TurnText(const Game& game, const std::optional<WinningLine>& win);

// The whole board, line by line: the turn, every pole in the order of the
// computer's pole numbers (A1, B1, C1, D1, A2, ...), the last ball played,
// and after a win the winner and the four cells. win is the line the game reported, if it
// did; without it the board is searched.
std::vector<std::string> BoardText(const Game& game, std::optional<WinningLine> win);
