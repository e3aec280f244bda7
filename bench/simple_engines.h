#pragma once

#include <cstdint>

#include "ai/packed_board.h"

// Opponents of the tournament's own, each far simpler than the engine it measures: uniform
// random poles; a careful player that wins, blocks and never puts a ball under the other
// side's winning cell, otherwise random; and a plain full-width search of a few plies on a
// count of open lines. Ties are broken at random, so a game depends on its seed.
namespace simple_engines {

class SimpleRandom {
 public:
  explicit SimpleRandom(std::uint64_t seed) : state_(seed * 0x9E37'79B9'7F4A'7C15ull | 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  // One cell of a non-empty mask, each alike.
  packed::Mask PickCell(packed::Mask cells);

 private:
  std::uint64_t state_;
};

// Each returns the cell to play for the side of mover; some cell must be free.
packed::Mask RandomMove(packed::Mask mover, packed::Mask other, SimpleRandom& random);
packed::Mask CarefulMove(packed::Mask mover, packed::Mask other, SimpleRandom& random);
packed::Mask PlySearchMove(packed::Mask mover, packed::Mask other, int plies, SimpleRandom& random);

}  // namespace simple_engines
