// Times one computer decision of the fast chooser on two corpora, positions from play at
// every stage of the game and the adversarial corpus (the positions a hill-climb found to
// need the most plan-search work), and prints a signature of every decision made: when a
// signature changes, some pole, rule or random draw changed.
//
//   qub_ai_bench [repeats] [literal-every-nth]
//
// Each decision is timed in thread CPU time, the least of `repeats` runs (default 5). The
// unpruned literal chooser is held to the fast one on every nth position from play (default
// 20) and on every adversarial one, but only where it decides within a fixed count of win
// tests, the same positions on every machine; its time is compared on those.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/computer_player.h"
#include "bench_stats.h"
#include "tests/ai/adversarial_corpus.h"
#include "tests/ai/literal_player.h"
#include "tests/ai/position_corpus.h"

namespace {

using bench::Mix;
using bench::Summarize;
using bench::Summary;

constexpr std::int64_t kLiteralWinTestLimit = 20000;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Position {
  Board board{};
  int sideToMove = 1;
  std::uint32_t randomState = 1;
  int balls = 0;
};

struct Timed {
  double seconds = 0;
  int balls = 0;
};

void PrintRow(const std::string& what, const Summary& s) {
  std::printf("  %-14s %7zu %12.2f %12.2f %12.2f\n", what.c_str(), s.count, s.median * 1e6,
              s.p99 * 1e6, s.worst * 1e6);
}

struct CorpusResult {
  std::uint64_t signature = bench::kSignatureStart;
  std::int64_t work = 0;
  std::int64_t worstWork = 0;
  int literalCompared = 0;
  int literalSkipped = 0;
  int disagreements = 0;
  double literalSeconds = 0;
  double fastSecondsOnCompared = 0;
};

CorpusResult Run(const char* name, const std::vector<Position>& corpus, int repeats,
                 int literalEvery) {
  ComputerPlayer fast;
  CorpusResult result;
  std::vector<Timed> timed;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    const Position& p = corpus[i];
    double best = 1e9;
    std::optional<ComputerDecision> decision;
    const PlanSearchStats before = fast.searchStats();
    for (int r = 0; r < repeats; ++r) {
      fast.random().set_state(p.randomState);
      const double start = ThreadSeconds();
      decision = fast.Decide(p.board, p.sideToMove);
      best = std::min(best, ThreadSeconds() - start);
    }
    const PlanSearchStats& after = fast.searchStats();
    const std::int64_t work =
        ((after.nodes - before.nodes) + (after.memoHits - before.memoHits)) / repeats;
    result.work += work;
    result.worstWork = std::max(result.worstWork, work);
    timed.push_back(Timed{best, p.balls});
    result.signature = Mix(result.signature, static_cast<std::uint64_t>(decision->pole));
    result.signature = Mix(result.signature, static_cast<std::uint64_t>(decision->rule));
    result.signature = Mix(result.signature, fast.random().state());

    if (literalEvery > 0 && i % static_cast<std::size_t>(literalEvery) == 0) {
      literal::LiteralPlayer plain(
          literal::LiteralPlayer::Options{.winTestLimit = kLiteralWinTestLimit});
      RandomSource random;
      random.set_state(p.randomState);
      try {
        const double start = ThreadSeconds();
        const auto want = plain.ChooseComputerMove(p.board, p.sideToMove, random);
        result.literalSeconds += ThreadSeconds() - start;
        result.fastSecondsOnCompared += best;
        ++result.literalCompared;
        if (want != decision || random.state() != fast.random().state()) ++result.disagreements;
      } catch (const literal::WinTestLimitReached&) {
        ++result.literalSkipped;
      }
    }
  }

  std::printf("%s: %zu positions, thread CPU time of one decision, least of %d runs\n", name,
              corpus.size(), repeats);
  std::printf("  %-14s %7s %12s %12s %12s\n", "balls", "count", "median us", "p99 us", "worst us");
  std::vector<double> all;
  for (const Timed& t : timed) all.push_back(t.seconds);
  for (int band = 0; band < kCellCount; band += 8) {
    std::vector<double> times;
    for (const Timed& t : timed) {
      if (t.balls >= band && t.balls < band + 8) times.push_back(t.seconds);
    }
    if (!times.empty()) {
      PrintRow(std::to_string(band) + "-" + std::to_string(band + 7), Summarize(times));
    }
  }
  PrintRow("all", Summarize(all));
  std::printf("  plan-search work (expansions + memo hits): total %lld, worst decision %lld\n",
              static_cast<long long>(result.work), static_cast<long long>(result.worstWork));
  if (literalEvery > 0) {
    std::printf(
        "  literal chooser on every %d (within %lld win tests): %d compared, %d left out, "
        "%.1f times the fast one's time\n",
        literalEvery, static_cast<long long>(kLiteralWinTestLimit), result.literalCompared,
        result.literalSkipped,
        result.fastSecondsOnCompared > 0 ? result.literalSeconds / result.fastSecondsOnCompared
                                         : 0.0);
  }
  std::printf("  signature %016llx\n\n", static_cast<unsigned long long>(result.signature));
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int literalEvery = argc > 2 ? std::max(0, std::atoi(argv[2])) : 20;

  std::vector<Position> play;
  for (const CorpusPosition& p : MakePositionCorpus(10000, 2024)) {
    play.push_back(Position{p.board, p.sideToMove, p.randomState, p.balls});
  }
  std::vector<Position> adversarial;
  for (const AdversarialPosition& p : LoadCommittedAdversarialCorpus()) {
    adversarial.push_back(Position{p.board, p.sideToMove, 1, p.balls});
  }

  int disagreements = Run("positions from play", play, repeats, literalEvery).disagreements;
  disagreements +=
      Run("adversarial positions", adversarial, repeats, literalEvery > 0 ? 1 : 0).disagreements;
  if (disagreements != 0) {
    std::printf("DISAGREEMENTS with the literal chooser: %d\n", disagreements);
    return 1;
  }
  return 0;
}
