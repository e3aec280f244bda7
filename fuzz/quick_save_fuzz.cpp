// libFuzzer target for the quick-save loader. For any bytes: no crash, leak or undefined
// behaviour; a refused file leaves the game exactly as it was; an accepted one holds a
// consistent game and saves back to the very same bytes. The same bytes are also written to
// a real file and loaded through its path, which must come to the very same result: the open,
// the file's kind and size checks and the bounded read are fuzzed with the parser.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "save/quick_save.h"
#include "save/quick_save_format.h"
#include "tests/save/game_difference.h"
#include "tests/save/quick_save_at_path.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "quick-save fuzz: %s\n", what.c_str());
  std::abort();
}

// A game in the middle of play, with history and a mark, that a load must replace or keep.
Game StartingGame() {
  Game game;
  const int poles[] = {0, 5, 5, 10, 15, 3};
  for (int pole : poles) {
    game.DropBall(pole % 4, pole / 4, game.state.currentPlayer);
    game.NextPlayer();
  }
  game.balls.back().highlighted = true;
  game.redoStack = {{2, 1}, {0, 3}};
  return game;
}

// What play itself keeps true, and undo and the renderer rely on.
void CheckConsistent(const Game& game) {
  int occupied = 0;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const int value = game.board[cell];
    if (value < 0 || value > 2) Fail("cell value out of range");
    if (value == 0) continue;
    if (cell % 4 > 0 && game.board[cell - 1] == 0) Fail("ball above an empty level");
    ++occupied;
    const Ball* ball = game.FindBallAt(cell / 16, cell / 4 % 4, cell % 4);
    if (ball == nullptr || ball->player != value) Fail("occupied cell without its ball");
  }
  if (occupied != static_cast<int>(game.balls.size())) Fail("balls off the board");
  if (game.state.moveCount != occupied) Fail("moveCount is not the number of balls");
  std::vector<bool> numbered(game.balls.size() + 1, false);
  for (const Ball& ball : game.balls) {
    const auto number = static_cast<std::size_t>(ball.moveNumber);
    if (number < 1 || number > game.balls.size() || numbered[number]) {
      Fail("move numbers are not 1 to n, each once");
    }
    numbered[number] = true;
  }
  if (game.state.currentPlayer != 1 && game.state.currentPlayer != 2) Fail("side to move");
}

// A folder of its own for the file, removed when the fuzzer exits.
class ScratchFile {
 public:
  ScratchFile() {
    // In memory where the system has such a folder: a disk's truncations cost the fuzzer
    // most of its speed.
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string name = (base / "qub-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) Fail("cannot make a scratch folder");
    folder_ = name;
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path Write(std::span<const std::uint8_t> bytes) const {
    const auto path = folder_ / QuickSaveFileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Fail("cannot write the scratch file");
    return path;
  }

 private:
  std::filesystem::path folder_;
};

// The load through a file must agree with the load of the bytes in accepting and in the game.
void CheckFileLoadAgrees(std::span<const std::uint8_t> bytes, const Game& before, bool accepted,
                         const Game& loaded) {
  static const ScratchFile scratch;
  Game game = before;
  if (LoadQuickGame(game, scratch.Write(bytes)) != accepted) {
    Fail("the file and its bytes load differently");
  }
  const std::string difference = GameDifference(game, loaded);
  if (!difference.empty()) Fail("the file loads another game than its bytes: " + difference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const Game before = StartingGame();
  Game game = before;
  const bool accepted = LoadQuickGameFromBytes(game, bytes);
  CheckFileLoadAgrees(bytes, before, accepted, game);
  if (!accepted) {
    const std::string difference = GameDifference(game, before);
    if (!difference.empty()) Fail("refused file changed the game: " + difference);
    return 0;
  }
  CheckConsistent(game);
  if (game.redoStack != before.redoStack) Fail("load lost the redo history");
  const auto saved = EncodeQuickSave(game);
  if (!std::equal(saved.begin(), saved.end(), bytes.begin(), bytes.end())) {
    Fail("accepted file does not save back to its own bytes");
  }
  return 0;
}
