#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "ai/packed_board.h"

// Outcomes of plan searches already run within one decision: whether the searching side
// can win at once or has a forcing plan from a position. Below a position the search
// depends on nothing but the position and the searching side (see the plan search), so an
// outcome stored under (side, position) answers every later visit of the decision.
// A lossy cache: a slot holds the two positions stored last that hash to it; an older one is
// dropped and merely searched again. On the hardest decisions two entries a slot lose about as
// few positions as one entry a slot in a table sixteen times the size. A slot is aligned so
// that one cache line holds it.
//
// An entry is 16 bytes, so the table of 32,768 slots takes 1 MiB: the mover's cells,
// and each pole's height (a gapless pole is given by its height, 0 to 4, in the low three
// bits of its nibble). The fourth bit of every nibble is free; those sixteen bits hold the
// outcome, the side and the decision's stamp, so one compare of both words checks them all.
class SearchMemo {
 public:
  SearchMemo() : slots_(std::size_t{1} << kSlotBits) { SetTags(); }

  // Forgets everything stored so far, in constant time but once per 16,383 decisions.
  void StartDecision() {
    if (++stamp_ == kStampLimit) {  // the stamp wrapped: old entries could look current
      for (Slot& slot : slots_) slot = Slot{};
      stamp_ = 1;
    }
    SetTags();
  }

  std::optional<bool> Find(int side, packed::Mask mover, packed::Mask other) const {
    const packed::Mask key = Key(side, mover | other);
    for (const Entry& e : slots_[SlotOf(mover, key)].entries) {
      if (e.mover == mover && (e.heights & ~kOutcomeBit) == key) {
        return (e.heights & kOutcomeBit) != 0;
      }
    }
    return std::nullopt;
  }

  // Asks for the slot of a position that Find or Store will soon want.
  void Prefetch(int side, packed::Mask mover, packed::Mask other) const {
#if defined(__GNUC__)
    __builtin_prefetch(&slots_[SlotOf(mover, Key(side, mover | other))]);
#else
    (void)side, (void)mover, (void)other;
#endif
  }

  void Store(int side, packed::Mask mover, packed::Mask other, bool success) {
    const packed::Mask key = Key(side, mover | other);
    Slot& slot = slots_[SlotOf(mover, key)];
    slot.entries[1] = slot.entries[0];
    slot.entries[0] = Entry{mover, key | (success ? kOutcomeBit : 0)};
  }

 private:
  static constexpr int kSlotBits = 15;
  static constexpr packed::Mask kTagBits = packed::kLevel3;  // the fourth bit of each nibble
  static constexpr packed::Mask kOutcomeBit = packed::Mask{1} << 3;
  static constexpr std::uint32_t kStampLimit = 1u << 14;

  struct Entry {
    packed::Mask mover = 0;
    packed::Mask heights = 0;  // stamp 0 never matches: StartDecision runs before any use
  };
  struct alignas(2 * sizeof(Entry)) Slot {
    std::array<Entry, 2> entries;  // the newer first
  };

  // Per nibble the count of its set bits: the pole's height on a gapless board.
  static packed::Mask Heights(packed::Mask occupied) {
    packed::Mask x = occupied - ((occupied >> 1) & 0x5555'5555'5555'5555ull);
    return (x & 0x3333'3333'3333'3333ull) + ((x >> 2) & 0x3333'3333'3333'3333ull);
  }

  // Side and stamp spread over the fourth bits of nibbles 1 to 15 (nibble 0's holds the
  // outcome).
  packed::Mask Tag(int side) const {
    const std::uint32_t tag = (stamp_ << 1) | static_cast<std::uint32_t>(side & 1);
    packed::Mask spread = 0;
    for (int i = 0; i < 15; ++i) spread |= packed::Mask{(tag >> i) & 1u} << (4 * (i + 1) + 3);
    return spread;
  }

  void SetTags() {
    tags_ = {Tag(0), Tag(1)};
  }

  packed::Mask Key(int side, packed::Mask occupied) const {
    return Heights(occupied) | tags_[side & 1];
  }

  static std::size_t SlotOf(packed::Mask mover, packed::Mask key) {
    std::uint64_t h = mover * 0x9E37'79B9'7F4A'7C15ull;
    h ^= key * 0xC2B2'AE3D'27D4'EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h >> (64 - kSlotBits));
  }

  std::vector<Slot> slots_;
  std::uint32_t stamp_ = 1;
  std::array<packed::Mask, 2> tags_{};
  static_assert((kTagBits & 0xFull) == kOutcomeBit);
};
