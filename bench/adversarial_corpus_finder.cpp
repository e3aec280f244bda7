// Looks for the positions on which one computer decision does the most plan-search work, and
// keeps the hardest ones per ball count in the adversarial corpus file.
//
//   qub_adversarial_finder [corpus-file] [steps-per-climb] [climbs-per-count] [threads]
//
// A hill-climb over move sequences from the empty board: a step changes one, two or three
// moves, swaps two moves of the same side or maps the position by a symmetry of the lattice,
// replays the sequence and keeps the change when the sequence is still legal play (no full
// pole, no completed line) and the cost does not fall. The cost is a count, not a time, so
// the same arguments find the same positions on every machine: the positions expanded and the
// memo hits of the plan searches of the decision for the side to move, from the bench's
// random state, an expansion weighted as sixteen hits. Timed here, an expansion takes 90 to
// 180 ns and a hit about 10 ns; counted alike, the climb preferred positions of many cheap
// hits to slower ones of fewer, costlier expansions. Every climb draws from its own
// generator, seeded by ball count and climb number, so the result does not depend on the
// number of threads either.
//
// Positions already in the file stay (they were hard for some earlier search); each run adds
// the hardest new one per ball count, 8 to 56, from climbs-per-count climbs from random play
// and one more that goes on from the count's hardest position in the file.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ai/computer_player.h"
#include "lattice_symmetries.h"
#include "play_order.h"
#include "tests/ai/adversarial_corpus.h"

namespace {

constexpr int kFewestBalls = 8;
constexpr int kMostBalls = 56;
constexpr int kKeptPerCount = 1;

// Red to move after 20 balls; kept whatever the climbs find.
const std::vector<int> kSeedPosition{0,  0, 0, 2,  3, 3,  3,  4,  12, 5,
                                     14, 9, 9, 12, 9, 15, 12, 15, 15, 11};

class ClimbRandom {
 public:
  explicit ClimbRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

struct Scored {
  AdversarialPosition position;
  std::int64_t cost = 0;
};

constexpr std::int64_t kHitsPerExpansion = 16;

std::int64_t Cost(ComputerPlayer& player, const AdversarialPosition& position) {
  player.random().set_state(1);  // the state the bench decides the corpus from
  const PlanSearchStats before = player.searchStats();
  player.Decide(position.board, position.sideToMove);
  const PlanSearchStats& after = player.searchStats();
  return kHitsPerExpansion * (after.nodes - before.nodes) + (after.memoHits - before.memoHits);
}

// Random legal play of balls moves; starts over when a move would complete a line.
AdversarialPosition RandomStart(int balls, ClimbRandom& rng) {
  for (;;) {
    std::vector<int> moves;
    AdversarialPosition position;
    bool stuck = false;
    while (static_cast<int>(moves.size()) < balls && !stuck) {
      stuck = true;
      for (int attempt = 0; attempt < 64 && stuck; ++attempt) {
        moves.push_back(rng.Below(kPoleCount));
        if (ReplayMoves(moves, position)) {
          stuck = false;
        } else {
          moves.pop_back();
        }
      }
    }
    if (!stuck && ReplayMoves(moves, position)) return position;
  }
}

// One step of the climb, or nothing when the changed moves cannot be played: one, two or three
// moves changed at once, two moves of one side swapped, or the position carried onto one of
// its images under the lattice's symmetries (which the search, trying poles in order, meets
// in another order) and replayed in some order of play that builds it.
std::optional<std::vector<int>> Mutate(std::vector<int> moves, const Board& board,
                                       ClimbRandom& rng) {
  const int n = static_cast<int>(moves.size());
  switch (rng.Below(8)) {
    case 0:
    case 1:
    case 2:
      moves[rng.Below(n)] = rng.Below(kPoleCount);
      break;
    case 3:
    case 4:
      for (int i = 0; i < 2; ++i) moves[rng.Below(n)] = rng.Below(kPoleCount);
      break;
    case 5:
      for (int i = 0; i < 3; ++i) moves[rng.Below(n)] = rng.Below(kPoleCount);
      break;
    case 6: {
      const int a = rng.Below(n);
      const int b = a % 2 + 2 * rng.Below((n - a % 2 + 1) / 2);
      if (a == b || moves[a] == moves[b]) return std::nullopt;
      std::swap(moves[a], moves[b]);
      break;
    }
    default: {
      std::vector<Board> images;  // most maps that move levels leave some ball floating
      for (const LatticeMap& map : LevelKeepingSymmetries()) {
        if (std::optional<Board> image = MapBoard(map, board)) images.push_back(*image);
      }
      return PlayOrderReaching(images[rng.Below(static_cast<int>(images.size()))]);
    }
  }
  return moves;
}

// A climb from start, or from a random legal start of balls moves when there is none.
Scored Climb(ComputerPlayer& player, int balls, int climb, int steps,
             const std::optional<AdversarialPosition>& start) {
  ClimbRandom rng(0x5EED'0000ull + static_cast<std::uint64_t>(balls) * 1000 +
                  static_cast<std::uint64_t>(climb));
  Scored current{start ? *start : RandomStart(balls, rng), 0};
  current.cost = Cost(player, current.position);
  for (int step = 0; step < steps; ++step) {
    const std::optional<std::vector<int>> moves =
        Mutate(current.position.moves, current.position.board, rng);
    AdversarialPosition candidate;
    if (!moves || !ReplayMoves(*moves, candidate)) continue;
    const std::int64_t cost = Cost(player, candidate);
    if (cost >= current.cost) current = Scored{std::move(candidate), cost};
  }
  return current;
}

std::vector<Scored> ReadExisting(const std::string& path, ComputerPlayer& player) {
  std::vector<Scored> kept;
  if (std::ifstream(path).good()) {
    for (AdversarialPosition& p : LoadAdversarialCorpus(path)) {
      const std::int64_t cost = Cost(player, p);
      kept.push_back(Scored{std::move(p), cost});
    }
  }
  return kept;
}

bool SameBoard(const std::vector<Scored>& list, const Board& board) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Scored& s) { return s.position.board == board; });
}

void Write(const std::string& path, std::vector<Scored> positions) {
  std::stable_sort(positions.begin(), positions.end(), [](const Scored& a, const Scored& b) {
    return a.position.balls < b.position.balls;
  });
  std::ofstream out(path);
  out << "# Positions reachable by play on which one computer decision does much plan-search\n"
         "# work, written by qub_adversarial_finder. One position a line: the poles played from\n"
         "# the empty board (x + 4 y), player one first; the comment gives the ball count, the\n"
         "# side to move, the cost found against the search of that run (16 x expansions + memo\n"
         "# hits) and the cells (16 x + 4 y + z).\n";
  for (const Scored& s : positions) {
    for (std::size_t i = 0; i < s.position.moves.size(); ++i) {
      out << (i == 0 ? "" : " ") << s.position.moves[i];
    }
    out << "  # " << s.position.balls << " balls, player " << s.position.sideToMove
        << " to move, cost " << s.cost << ", cells " << CellString(s.position.board) << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : CommittedAdversarialCorpusPath();
  const int steps = argc > 2 ? std::atoi(argv[2]) : 1500;
  const int climbs = argc > 3 ? std::atoi(argv[3]) : 3;
  const int threads = argc > 4 ? std::max(1, std::atoi(argv[4])) : 4;

  // The lattice has 64 line-keeping maps that keep its levels, the identity among them.
  if (LevelKeepingSymmetries().size() != 63) {
    std::fprintf(stderr, "found %zu symmetries of the lattice, not 63\n",
                 LevelKeepingSymmetries().size());
    return 1;
  }

  ComputerPlayer scorer;
  std::vector<Scored> positions = ReadExisting(path, scorer);
  if (AdversarialPosition seed;
      ReplayMoves(kSeedPosition, seed) && !SameBoard(positions, seed.board)) {
    const std::int64_t cost = Cost(scorer, seed);
    positions.push_back(Scored{std::move(seed), cost});
  }

  // Each count's last climb goes on from its hardest position so far, where there is one.
  const int counts = kMostBalls - kFewestBalls + 1;
  const int perCount = climbs + 1;
  std::vector<std::optional<AdversarialPosition>> hardest(static_cast<std::size_t>(counts));
  std::vector<std::int64_t> hardestCost(static_cast<std::size_t>(counts), -1);
  for (const Scored& s : positions) {
    const int count = s.position.balls - kFewestBalls;
    if (count < 0 || count >= counts || s.cost <= hardestCost[count]) continue;
    hardest[count] = s.position;
    hardestCost[count] = s.cost;
  }

  std::vector<Scored> found(static_cast<std::size_t>(counts * perCount));
  std::atomic<int> nextJob{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      ComputerPlayer player;
      for (int job; (job = nextJob++) < counts * perCount;) {
        const int count = job / perCount;
        const int climb = job % perCount;
        found[job] = Climb(player, kFewestBalls + count, climb, steps,
                           climb == climbs ? hardest[count] : std::nullopt);
        std::fprintf(stderr, "%2d balls, climb %d: cost %lld\n", kFewestBalls + count, climb,
                     static_cast<long long>(found[job].cost));
      }
    });
  }
  for (std::thread& w : workers) w.join();

  for (int count = 0; count < counts; ++count) {
    std::vector<Scored> best(found.begin() + count * perCount,
                             found.begin() + (count + 1) * perCount);
    std::stable_sort(best.begin(), best.end(),
                     [](const Scored& a, const Scored& b) { return a.cost > b.cost; });
    int added = 0;
    for (Scored& s : best) {
      if (added == kKeptPerCount) break;
      if (SameBoard(positions, s.position.board)) continue;
      positions.push_back(std::move(s));
      ++added;
    }
  }
  const auto worst =
      std::max_element(positions.begin(), positions.end(),
                       [](const Scored& a, const Scored& b) { return a.cost < b.cost; });
  if (worst != positions.end()) {
    std::fprintf(stderr, "hardest: cost %lld at %d balls\n", static_cast<long long>(worst->cost),
                 worst->position.balls);
  }
  Write(path, positions);
  std::fprintf(stderr, "%zu positions in %s\n", positions.size(), path.c_str());
  return 0;
}
