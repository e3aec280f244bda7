#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ai/packed_board.h"

// Outcomes of plan searches already run within one decision: whether the searching side
// can win at once or has a forcing plan from a position. Below a position the search
// depends on nothing but the position, the searching side and the budget, and the budget
// is the position's count of free cells plus an offset that is fixed for one search; so an
// outcome stored under (side, offset, position) answers every later visit of the decision.
// A lossy cache: a colliding entry is overwritten and merely searched again.
class SearchMemo {
 public:
  SearchMemo() : entries_(kSize) {}

  // Forgets everything stored so far, in constant time.
  void StartDecision() {
    if (++stamp_ == 0) {  // the stamp wrapped: old entries could look current
      for (Entry& e : entries_) e.stamp = 0;
      stamp_ = 1;
    }
  }

  std::optional<bool> Find(int context, packed::Mask mover, packed::Mask other) const {
    const Entry& e = entries_[Slot(context, mover, other)];
    if (e.stamp == stamp_ && e.context == context && e.mover == mover && e.other == other) {
      return e.success;
    }
    return std::nullopt;
  }

  void Store(int context, packed::Mask mover, packed::Mask other, bool success) {
    entries_[Slot(context, mover, other)] = Entry{mover, other, stamp_, context, success};
  }

 private:
  static constexpr int kBits = 16;
  static constexpr std::size_t kSize = std::size_t{1} << kBits;

  struct Entry {
    packed::Mask mover = 0;
    packed::Mask other = 0;
    std::uint32_t stamp = 0;
    int context = 0;
    bool success = false;
  };

  static std::size_t Slot(int context, packed::Mask mover, packed::Mask other) {
    std::uint64_t h = mover * 0x9E37'79B9'7F4A'7C15ull;
    h ^= (other + static_cast<std::uint64_t>(context)) * 0xC2B2'AE3D'27D4'EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h >> (64 - kBits));
  }

  std::vector<Entry> entries_;
  std::uint32_t stamp_ = 1;
};
