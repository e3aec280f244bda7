// One party of the save writers' check under Wine (tests/win32/save_writers_wine.py): in the
// working folder, `save N GAME` saves game GAME (its first GAME + 1 poles played) N times,
// `load N` loads N times. Prints how many of them succeeded and how many failed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game.h"
#include "save/quick_save.h"

namespace {

Game GameNumbered(int number) {
  Game game;
  game.NewGame();
  for (int move = 0; move <= number; ++move) {
    const int pole = (5 * move + number) % 16;
    if (game.DropBall(pole % 4, pole / 4, game.state.currentPlayer)) game.NextPlayer();
  }
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: save N GAME | load N\n");
    return 2;
  }
  const int count = std::atoi(argv[2]);
  int done = 0;
  int failed = 0;
  FolderSaveStore store(QuickSaveFileName);
  if (std::strcmp(argv[1], "save") == 0 && argc == 4) {
    const Game game = GameNumbered(std::atoi(argv[3]));
    for (int i = 0; i < count; ++i) (SaveQuickGame(game, store) ? done : failed)++;
  } else if (std::strcmp(argv[1], "load") == 0) {
    Game game;
    for (int i = 0; i < count; ++i) (LoadQuickGame(game, store) ? done : failed)++;
  } else {
    return 2;
  }
  std::printf("%s %d failed %d\n", argv[1], done, failed);
  return 0;
}
