// Plays the computer's levels against each other and against simple opponents of this
// program's own, and prints win-draw-loss tables, the thread CPU time of one decision per
// level, how often a player missed a win in one or a single block or handed over a win it
// could have avoided, and a signature of every move played.
//
//   qub_engine_tournament [games] [threads] [losses|all] [player-opponent]
//
// Each pairing plays games (default 200, even) from distinct three-ply openings (no two the
// same under the ground square's symmetries), each opening twice with the colours swapped.
// Classic is a fresh rule-based player for every game, as a fresh program is. With "losses",
// the moves of every game that the first player of a pairing lost are printed, in hex poles;
// a pairing named as "Strong-1-ply" is the only one played.
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ai/board_symmetry.h"
#include "ai/engine.h"
#include "bench_stats.h"
#include "simple_engines.h"

namespace {

using packed::Mask;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

enum class Kind { kClassic, kStrong, kExpert, kRandom, kCareful, kOnePly, kTwoPly };

constexpr const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::kClassic:
      return "Classic";
    case Kind::kStrong:
      return "Strong";
    case Kind::kExpert:
      return "Expert";
    case Kind::kRandom:
      return "random";
    case Kind::kCareful:
      return "win/block/safe";
    case Kind::kOnePly:
      return "1-ply";
    case Kind::kTwoPly:
      return "2-ply";
  }
  return "";
}

int PoleOfCell(Mask cell) {
  const int index = std::countr_zero(cell);
  return (index >> 4) + 4 * ((index >> 2) & 3);
}

Mask LandingOnPole(Mask occupied, int pole) {
  return packed::LandingCells(occupied) & packed::PoleMask(pole);
}

// What one player did wrong in one game, and how long its decisions took.
struct Conduct {
  int decisions = 0;
  int missedWins = 0;    // could complete a line and did not
  int missedBlocks = 0;  // the other side had exactly one win to play, it neither won nor blocked
  int handedOver = 0;    // left the other side a win at once when some move did not
  std::vector<double> seconds;
};

void Judge(Mask mover, Mask other, Mask cell, Conduct& conduct) {
  const Mask occupied = mover | other;
  const Mask landing = packed::LandingCells(occupied);
  const Mask myWins = packed::WinningCells(mover) & landing & ~occupied;
  const Mask oppWins = packed::WinningCells(other) & ~occupied;
  ++conduct.decisions;
  if (myWins != 0) {
    if ((cell & myWins) == 0) ++conduct.missedWins;
    return;
  }
  const Mask oppNow = oppWins & landing;
  if (oppNow != 0 && !packed::TwoOrMoreCells(oppNow) && cell != oppNow) ++conduct.missedBlocks;
  const auto leavesWin = [&](Mask c) {
    const Mask after = occupied | c;
    return (oppWins & ~c & packed::LandingCells(after)) != 0;
  };
  if (!leavesWin(cell)) return;
  for (Mask rest = landing; rest != 0; rest &= rest - 1) {
    if (!leavesWin(rest & -rest)) {
      ++conduct.handedOver;
      return;
    }
  }
}

struct GameResult {
  int winner = 0;  // 1, 2 or 0 for a draw
  std::vector<int> poles;
  Conduct conduct[2];
};

Board ToBoard(Mask red, Mask blue) {
  Board board{};
  for (int i = 0; i < kCellCount; ++i) {
    if ((red >> i) & 1) board[i] = 1;
    if ((blue >> i) & 1) board[i] = 2;
  }
  return board;
}

GameResult PlayGame(Kind red, Kind blue, const std::vector<int>& opening, std::uint64_t seed) {
  GameResult result;
  std::array<Mask, 2> side{};
  ComputerPlayer classic[2];
  simple_engines::SimpleRandom random[2] = {simple_engines::SimpleRandom(seed * 2 + 1),
                                            simple_engines::SimpleRandom(seed * 2 + 2)};
  const Kind kinds[2] = {red, blue};
  for (int ply = 0;; ++ply) {
    const int me = ply & 1;
    const Mask occupied = side[0] | side[1];
    if (occupied == packed::kAll) break;
    Mask cell = 0;
    if (ply < static_cast<int>(opening.size())) {
      cell = LandingOnPole(occupied, opening[ply]);
    } else {
      const double start = ThreadSeconds();
      switch (kinds[me]) {
        case Kind::kClassic:
        case Kind::kStrong:
        case Kind::kExpert: {
          const EngineLevel level = kinds[me] == Kind::kClassic  ? EngineLevel::kClassic
                                    : kinds[me] == Kind::kStrong ? EngineLevel::kStrong
                                                                 : EngineLevel::kExpert;
          const std::optional<int> pole =
              ChooseEngineMove(ToBoard(side[0], side[1]), me + 1, level, classic[me]);
          cell = LandingOnPole(occupied, pole.value_or(0));
          break;
        }
        case Kind::kRandom:
          cell = simple_engines::RandomMove(side[me], side[1 - me], random[me]);
          break;
        case Kind::kCareful:
          cell = simple_engines::CarefulMove(side[me], side[1 - me], random[me]);
          break;
        case Kind::kOnePly:
          cell = simple_engines::PlySearchMove(side[me], side[1 - me], 1, random[me]);
          break;
        case Kind::kTwoPly:
          cell = simple_engines::PlySearchMove(side[me], side[1 - me], 2, random[me]);
          break;
      }
      result.conduct[me].seconds.push_back(ThreadSeconds() - start);
      Judge(side[me], side[1 - me], cell, result.conduct[me]);
    }
    if (cell == 0) {
      std::fprintf(stderr, "%s played a full pole\n", NameOf(kinds[me]));
      std::exit(2);
    }
    side[me] |= cell;
    result.poles.push_back(PoleOfCell(cell));
    if (packed::HasLine(side[me])) {
      result.winner = me + 1;
      break;
    }
  }
  return result;
}

// Distinct three-ply openings: no two are images of each other under a symmetry.
std::vector<std::vector<int>> MakeOpenings(int count) {
  std::vector<std::vector<int>> openings;
  std::set<std::pair<Mask, Mask>> seen;
  simple_engines::SimpleRandom random(2027);
  while (static_cast<int>(openings.size()) < count) {
    std::vector<int> poles;
    std::array<Mask, 2> side{};
    for (int ply = 0; ply < 3; ++ply) {
      const int pole = static_cast<int>(random.Next() % kPoleCount);
      side[ply & 1] |= LandingOnPole(side[0] | side[1], pole);
      poles.push_back(pole);
    }
    std::pair<Mask, Mask> least{~Mask{0}, ~Mask{0}};
    for (int s = 0; s < packed::kSymmetryCount; ++s) {
      least =
          std::min(least, {packed::ApplySymmetry(s, side[0]), packed::ApplySymmetry(s, side[1])});
    }
    if (seen.insert(least).second) openings.push_back(poles);
  }
  return openings;
}

struct PairingResult {
  int wins = 0, draws = 0, losses = 0;  // for the first player named
  int winsAsRed = 0, winsAsBlue = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int games = std::max(2, argc > 1 ? std::atoi(argv[1]) : 200) / 2 * 2;
  const int threads = std::max(1, argc > 2 ? std::atoi(argv[2]) : 6);
  const bool showLosses = argc > 3 && std::string(argv[3]) == "losses";
  const std::string only = argc > 4 ? argv[4] : "";
  const std::vector<std::vector<int>> openings = MakeOpenings(games / 2);

  const std::vector<std::pair<Kind, Kind>> pairings = {
      {Kind::kStrong, Kind::kClassic},  {Kind::kExpert, Kind::kStrong},
      {Kind::kExpert, Kind::kClassic},  {Kind::kClassic, Kind::kRandom},
      {Kind::kClassic, Kind::kCareful}, {Kind::kClassic, Kind::kOnePly},
      {Kind::kClassic, Kind::kTwoPly},  {Kind::kStrong, Kind::kRandom},
      {Kind::kStrong, Kind::kCareful},  {Kind::kStrong, Kind::kOnePly},
      {Kind::kStrong, Kind::kTwoPly},   {Kind::kExpert, Kind::kRandom},
      {Kind::kExpert, Kind::kCareful},  {Kind::kExpert, Kind::kOnePly},
      {Kind::kExpert, Kind::kTwoPly}};

  std::uint64_t signature = bench::kSignatureStart;
  std::map<Kind, Conduct> conduct;
  std::printf("%d games a pairing, %d openings each played with both colours\n\n", games,
              games / 2);
  std::printf("%-16s %-16s %6s %6s %6s   %s\n", "player", "opponent", "wins", "draws", "losses",
              "wins as red / as blue");
  for (const auto& pairing : pairings) {
    const Kind a = pairing.first;  // named, not bound: clang 14 lambdas capture no bindings
    const Kind b = pairing.second;
    if (!only.empty() && only != std::string(NameOf(a)) + "-" + NameOf(b)) continue;
    std::vector<GameResult> results(static_cast<std::size_t>(games));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        for (int g; (g = next.fetch_add(1)) < games;) {
          const bool aIsRed = g % 2 == 0;
          results[static_cast<std::size_t>(g)] =
              PlayGame(aIsRed ? a : b, aIsRed ? b : a, openings[static_cast<std::size_t>(g / 2)],
                       static_cast<std::uint64_t>(g));
        }
      });
    }
    for (std::thread& t : pool) t.join();
    PairingResult r;
    for (int g = 0; g < games; ++g) {
      const GameResult& game = results[static_cast<std::size_t>(g)];
      const bool aIsRed = g % 2 == 0;
      const int aSide = aIsRed ? 1 : 2;
      if (game.winner == 0) {
        ++r.draws;
      } else if (game.winner == aSide) {
        ++r.wins;
        ++(aIsRed ? r.winsAsRed : r.winsAsBlue);
      } else {
        ++r.losses;
        if (showLosses) {
          std::printf("  lost as %s:", aIsRed ? "red" : "blue");
          for (int pole : game.poles) std::printf("%x", pole);
          std::printf("\n");
        }
      }
      for (int pole : game.poles)
        signature = bench::Mix(signature, static_cast<std::uint64_t>(pole));
      signature = bench::Mix(signature, static_cast<std::uint64_t>(game.winner));
      for (int s = 0; s < 2; ++s) {
        const Kind kind = (s == 0) == aIsRed ? a : b;
        Conduct& c = conduct[kind];
        const Conduct& add = game.conduct[s];
        c.decisions += add.decisions;
        c.missedWins += add.missedWins;
        c.missedBlocks += add.missedBlocks;
        c.handedOver += add.handedOver;
        c.seconds.insert(c.seconds.end(), add.seconds.begin(), add.seconds.end());
      }
    }
    std::printf("%-16s %-16s %6d %6d %6d   %d / %d\n", NameOf(a), NameOf(b), r.wins, r.draws,
                r.losses, r.winsAsRed, r.winsAsBlue);
    std::fflush(stdout);
  }

  std::printf("\nthread CPU time of one decision, and its faults, over every game played\n");
  std::printf("%-16s %9s %11s %11s %11s %8s %8s %8s\n", "player", "decisions", "median ms",
              "p99 ms", "worst ms", "no win", "no block", "handed");
  for (auto& [kind, c] : conduct) {
    const bench::Summary s = bench::Summarize(c.seconds);
    std::printf("%-16s %9d %11.3f %11.3f %11.3f %8d %8d %8d\n", NameOf(kind), c.decisions,
                s.median * 1e3, s.p99 * 1e3, s.worst * 1e3, c.missedWins, c.missedBlocks,
                c.handedOver);
  }
  std::printf("\nsignature %016llx\n", static_cast<unsigned long long>(signature));
  return 0;
}
