#include "play_order.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace {

constexpr std::size_t kMostDeadEnds = 100'000;

struct Stacks {
  std::array<std::array<int, kLevels>, kPoleCount> colour{};  // bottom first
  std::array<int, kPoleCount> height{};
};

// A depth-first walk over how far each pole has been built; positions that led nowhere are
// not walked twice, and a walk that meets too many of them gives up.
class OrderSearch {
 public:
  explicit OrderSearch(const Stacks& stacks) : stacks_(stacks) {}

  bool Find(std::array<int, kPoleCount>& built, int player, int left, std::vector<int>& moves) {
    if (left == 0) return true;
    std::uint64_t key = 0;
    for (int h : built) key = key * 5 + static_cast<std::uint64_t>(h);
    if (deadEnds_.size() >= kMostDeadEnds || !deadEnds_.insert(key).second) return false;
    for (int pole = 0; pole < kPoleCount; ++pole) {
      if (built[pole] == stacks_.height[pole] || stacks_.colour[pole][built[pole]] != player) {
        continue;
      }
      ++built[pole];
      moves.push_back(pole);
      if (Find(built, 3 - player, left - 1, moves)) return true;
      moves.pop_back();
      --built[pole];
    }
    return false;
  }

 private:
  const Stacks& stacks_;
  std::unordered_set<std::uint64_t> deadEnds_;
};

}  // namespace

std::optional<std::vector<int>> PlayOrderReaching(const Board& board) {
  Stacks stacks;
  std::array<int, 3> count{};
  for (int pole = 0; pole < kPoleCount; ++pole) {
    for (int z = 0; z < kLevels; ++z) {
      const int c = board[CellIndex(pole % 4, pole / 4, z)];
      if (c == 0) continue;
      if (stacks.height[pole] != z) return std::nullopt;  // a ball over a gap
      stacks.colour[pole][z] = c;
      ++stacks.height[pole];
      ++count[c];
    }
  }
  if (count[1] != count[2] && count[1] != count[2] + 1) return std::nullopt;
  std::vector<int> moves;
  std::array<int, kPoleCount> built{};
  if (!OrderSearch(stacks).Find(built, 1, count[1] + count[2], moves)) return std::nullopt;
  return moves;
}
