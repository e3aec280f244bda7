#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// What every bench prints: order statistics of its timings, and signatures that change when
// what was timed changed (a decision, an order), hashed in the same way.
namespace bench {

struct Summary {
  std::size_t count = 0;
  double median = 0;
  double p99 = 0;
  double worst = 0;
};

inline Summary Summarize(std::vector<double> times) {
  Summary s;
  s.count = times.size();
  if (times.empty()) return s;
  std::sort(times.begin(), times.end());
  s.median = times[times.size() / 2];
  s.p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  s.worst = times.back();
  return s;
}

inline constexpr std::uint64_t kSignatureStart = 0xcbf29ce484222325ull;

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 0x100000001b3ull;
}

}  // namespace bench
