#pragma once

#include <cstdint>

// The program's one random source, shared by the computer player and the debug fill. The
// exact linear congruential sequence is part of the behaviour: a run's moves can be replayed.
class RandomSource {
 public:
  // 0 to 32767: bits 16 to 30 of the next state.
  std::int32_t NextRandom() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
  }
  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t s) { state_ = s; }

 private:
  std::uint32_t state_ = 1;
};
