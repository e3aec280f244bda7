// Times one computer decision, fast chooser beside the literal one, over a fixed corpus of
// positions from every stage of the game, and prints a signature of every decision made:
// when the signature changes, some pole, rule or random draw changed.
//
//   qub_ai_bench [positions] [literal-every-nth]
//
// The literal chooser is slow (seconds on some openings), so by default it is timed on
// every 10th position only; the ratio compares the two on those same positions.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ai/computer_player.h"
#include "literal_player.h"
#include "position_corpus.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

struct Summary {
  double median = 0;
  double worst = 0;
  double total = 0;
};

Summary Summarize(std::vector<double> times) {
  Summary s;
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.median = times[times.size() / 2];
  s.worst = times.back();
  for (double t : times) s.total += t;
  return s;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 0x100000001b3ull;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int literalEvery = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::vector<CorpusPosition> corpus = MakePositionCorpus(count, 2024);

  ComputerPlayer fast;
  literal::LiteralPlayer reference(literal::LiteralPlayer::Options{});
  std::vector<double> fastAll, fastSampled, literalSampled;
  std::uint64_t signature = 0xcbf29ce484222325ull;
  int disagreements = 0;
  double worstFastBalls = 0;
  double worstFast = 0;
  for (std::size_t i = 0; i < corpus.size(); ++i) {
    const CorpusPosition& p = corpus[i];
    fast.random().set_state(p.randomState);
    const auto start = std::chrono::steady_clock::now();
    const auto decision = fast.Decide(p.board, p.sideToMove);
    const double t = Seconds(std::chrono::steady_clock::now() - start);
    fastAll.push_back(t);
    if (t > worstFast) worstFast = t, worstFastBalls = p.balls;
    signature = Mix(signature, static_cast<std::uint64_t>(decision->pole));
    signature = Mix(signature, static_cast<std::uint64_t>(decision->rule));
    signature = Mix(signature, fast.random().state());
    if (i % literalEvery == 0) {
      RandomSource random;
      random.set_state(p.randomState);
      const auto literalStart = std::chrono::steady_clock::now();
      const auto want = reference.ChooseComputerMove(p.board, p.sideToMove, random);
      literalSampled.push_back(Seconds(std::chrono::steady_clock::now() - literalStart));
      fastSampled.push_back(t);
      if (want != decision || random.state() != fast.random().state()) ++disagreements;
    }
  }
  const Summary all = Summarize(fastAll);
  const Summary fs = Summarize(fastSampled);
  const Summary ls = Summarize(literalSampled);
  std::printf("positions %zu (literal on every %d: %zu)\n\n", corpus.size(), literalEvery,
              literalSampled.size());
  std::printf("%-28s %12s %12s %12s\n", "one decision", "median ms", "worst ms", "total s");
  std::printf("%-28s %12.4f %12.3f %12.3f\n", "fast, all positions", all.median * 1e3,
              all.worst * 1e3, all.total);
  std::printf("%-28s %12.4f %12.3f %12.3f\n", "fast, sampled positions", fs.median * 1e3,
              fs.worst * 1e3, fs.total);
  std::printf("%-28s %12.4f %12.3f %12.3f\n", "literal, sampled positions", ls.median * 1e3,
              ls.worst * 1e3, ls.total);
  std::printf("%-28s %12.1f %12.1f %12.1f\n", "speed-up (literal / fast)",
              fs.median > 0 ? ls.median / fs.median : 0, fs.worst > 0 ? ls.worst / fs.worst : 0,
              fs.total > 0 ? ls.total / fs.total : 0);
  std::printf("\nworst fast decision at %.0f balls; plan-search nodes %lld, memo hits %lld\n",
              worstFastBalls, static_cast<long long>(fast.searchStats().nodes),
              static_cast<long long>(fast.searchStats().memoHits));
  std::printf("signature %016llx\n", static_cast<unsigned long long>(signature));
  if (disagreements != 0) {
    std::printf("DISAGREEMENTS with the literal chooser: %d\n", disagreements);
    return 1;
  }
  return 0;
}
