#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/board_symmetry.h"
#include "ai/engine_search.h"

// The search's transposition table. A position is stored in the one of its eight images under
// the ground square's symmetries that compares least, so a mirrored or turned position is
// found as the same entry; the best pole is kept in that image's frame and turned back on the
// way out. Built afresh for every decision, so nothing searched before can change one.
// One entry a slot, the newer kept; win and loss scores are stored as distances from the
// position, so that they hold wherever in the tree it is met again.
class SymmetricTable {
 public:
  enum Bound : std::uint8_t { kNone, kExact, kLower, kUpper };

  struct Key {
    packed::Mask mover = 0;
    packed::Mask other = 0;
    int symmetry = 0;  // the map from the position to its stored image
  };

  struct Probe {
    bool found = false;
    int score = 0;
    int depth = 0;
    Bound bound = kNone;
    int pole = -1;  // in the position's own frame
  };

  explicit SymmetricTable(int bits) : bits_(bits), slots_(std::size_t{1} << bits) {}

  static Key KeyOf(packed::Mask mover, packed::Mask other) {
    Key key{mover, other, 0};
    for (int s = 1; s < packed::kSymmetryCount; ++s) {
      const packed::Mask m = packed::ApplySymmetry(s, mover);
      if (m > key.mover) continue;
      const packed::Mask o = packed::ApplySymmetry(s, other);
      if (m < key.mover || o < key.other) key = Key{m, o, s};
    }
    return key;
  }

  Probe Find(const Key& key, int ply) const {
    const Entry& e = slots_[SlotOf(key)];
    if (e.bound == kNone || e.mover != key.mover || e.other != key.other) return Probe{};
    return Probe{true, FromStored(e.score, ply), e.depth, static_cast<Bound>(e.bound),
                 e.pole < 0 ? -1 : packed::kInverseSymmetryPole[key.symmetry][e.pole]};
  }

  void Store(const Key& key, int ply, int score, int depth, Bound bound, int pole) {
    Entry& e = slots_[SlotOf(key)];
    e.mover = key.mover;
    e.other = key.other;
    e.score = static_cast<std::int16_t>(ToStored(score, ply));
    e.depth = static_cast<std::int8_t>(depth);
    e.bound = bound;
    e.pole = static_cast<std::int8_t>(pole < 0 ? -1 : packed::SymmetryPole(key.symmetry, pole));
  }

 private:
  struct Entry {
    packed::Mask mover = 0;
    packed::Mask other = 0;
    std::int16_t score = 0;
    std::int8_t depth = 0;
    std::uint8_t bound = kNone;
    std::int8_t pole = -1;
  };

  static int ToStored(int score, int ply) {
    if (score > kSearchWin - 100) return score + ply;
    if (score < -(kSearchWin - 100)) return score - ply;
    return score;
  }
  static int FromStored(int score, int ply) {
    if (score > kSearchWin - 100) return score - ply;
    if (score < -(kSearchWin - 100)) return score + ply;
    return score;
  }

  std::size_t SlotOf(const Key& key) const {
    std::uint64_t h = key.mover * 0x9E37'79B9'7F4A'7C15ull;
    h ^= (key.other + 0x632B'E59B'D9B4'E019ull) * 0xC2B2'AE3D'27D4'EB4Full;
    h ^= h >> 31;
    return static_cast<std::size_t>(h >> (64 - bits_));
  }

  int bits_;
  std::vector<Entry> slots_;
};
