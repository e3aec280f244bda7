#pragma once

#include <array>
#include <cstdint>

#include "ai/packed_board.h"

// The maps of the lattice onto itself that keep every line a line and every pole a pole with
// its levels in place, so that they turn any position into an equivalent position: the eight
// symmetries of the 4 x 4 ground square. (The other line-keeping maps of the cube, such as the
// inside-out swap 0 1 2 3 -> 1 0 3 2, must act on all three axes at once to keep the space
// diagonals, and so move levels: gravity does not survive them.)
//
// Symmetry s: bit 0 mirrors x (x -> 3 - x), bit 1 mirrors y, then bit 2 swaps x and y.
// On the packed layout x picks a 16-bit block and y a nibble in it, so each is a few shifts.
namespace packed {

inline constexpr int kSymmetryCount = 8;

// Swaps the bits of mask with those shift places higher.
constexpr Mask DeltaSwap(Mask b, Mask mask, int shift) {
  const Mask t = ((b >> shift) ^ b) & mask;
  return b ^ t ^ (t << shift);
}

// x -> 3 - x: the four 16-bit blocks in reverse order.
constexpr Mask MirrorX(Mask b) {
  b = DeltaSwap(b, 0x0000'0000'FFFF'FFFFull, 32);
  return DeltaSwap(b, 0x0000'FFFF'0000'FFFFull, 16);
}

// y -> 3 - y: the four nibbles of every block in reverse order.
constexpr Mask MirrorY(Mask b) {
  b = DeltaSwap(b, 0x00FF'00FF'00FF'00FFull, 8);
  return DeltaSwap(b, 0x0F0F'0F0F'0F0F'0F0Full, 4);
}

// x <-> y: the 4 x 4 matrix of nibbles (nibble 4 x + y) transposed, first its 2 x 2 blocks,
// then inside them.
constexpr Mask SwapXY(Mask b) {
  b = DeltaSwap(b, 0x0000'0000'FF00'FF00ull, 24);     // nibbles 2, 3, 6, 7 <-> 8, 9, 12, 13
  return DeltaSwap(b, 0x0000'F0F0'0000'F0F0ull, 12);  // nibbles 1, 3, 9, 11 <-> 4, 6, 12, 14
}

constexpr Mask ApplySymmetry(int s, Mask b) {
  if (s & 1) b = MirrorX(b);
  if (s & 2) b = MirrorY(b);
  if (s & 4) b = SwapXY(b);
  return b;
}

constexpr int SymmetryPole(int s, int pole) {
  int x = pole & 3;
  int y = pole >> 2;
  if (s & 1) x = 3 - x;
  if (s & 2) y = 3 - y;
  if (s & 4) {
    const int t = x;
    x = y;
    y = t;
  }
  return x + 4 * y;
}

// pole -> the pole that symmetry s maps onto it.
constexpr std::array<std::array<std::int8_t, kPoleCount>, kSymmetryCount>
MakeInverseSymmetryPoles() {
  std::array<std::array<std::int8_t, kPoleCount>, kSymmetryCount> inverse{};
  for (int s = 0; s < kSymmetryCount; ++s) {
    for (int p = 0; p < kPoleCount; ++p)
      inverse[s][SymmetryPole(s, p)] = static_cast<std::int8_t>(p);
  }
  return inverse;
}
inline constexpr auto kInverseSymmetryPole = MakeInverseSymmetryPoles();

// The same map cell by cell, which the bit tricks must agree with.
constexpr Mask ApplySymmetryCellByCell(int s, Mask b) {
  Mask image = 0;
  for (int pole = 0; pole < kPoleCount; ++pole) {
    const Mask column = (b >> PoleShift(pole)) & kPoleNibble;
    image |= column << PoleShift(SymmetryPole(s, pole));
  }
  return image;
}

constexpr bool SymmetriesAgree() {
  const Mask samples[] = {0x0123'4567'89AB'CDEFull, 0x8000'0000'0000'0001ull, kRowY0,
                          CellBit(1, 2, 3) | CellBit(3, 0, 1)};
  for (int s = 0; s < kSymmetryCount; ++s) {
    for (Mask b : samples) {
      if (ApplySymmetry(s, b) != ApplySymmetryCellByCell(s, b)) return false;
    }
  }
  return true;
}
static_assert(SymmetriesAgree());

}  // namespace packed
