#pragma once

#include <array>
#include <cstdint>

// A cell of the lattice (LineCursor) or a step between cells (LineDirection).
struct LineCell {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  friend bool operator==(const LineCell&, const LineCell&) = default;
};

// The fixed-order scan for a line of four whose weights sum to target, shared by the game's
// own win test and the computer player's reference win test. weightAt(x, y, z) gives a
// cell's weight. On success the cursor holds the line's end cell (the cell with t = 3).
//
// Several lines are tested twice; what decides which complete line is reported is the order
// of first tests: per level the lines along y, along x and both diagonals; then per x the
// lines along z and the y-z diagonals; then per y the x-z diagonals; then the space diagonals.
namespace line_scan {

enum Axis { kX = 0, kY = 1, kZ = 2 };

template <class WeightAt>
int Weight(WeightAt& weightAt, const std::array<int, 3>& c) {
  return weightAt(c[kX], c[kY], c[kZ]);
}

inline void Store(LineCell& cursor, const std::array<int, 3>& c) {
  cursor = LineCell{c[kX], c[kY], c[kZ]};
}

// Each line is walked up to t = 3, so the cells left in c are its end cell.
// For each plane of constant w: the lines along v (u = 0 to 3), the lines along u
// (v = 0 to 3), the diagonal u = v and the anti-diagonal u = t, v = 3 - t.
template <class WeightAt>
bool ScanPlanes(WeightAt& weightAt, LineCell& cursor, Axis u, Axis v, Axis w, int target) {
  std::array<int, 3> c{};
  auto sumLine = [&](auto cellOf) {
    int sum = 0;
    for (int t = 0; t < 4; ++t) {
      cellOf(t);
      sum += Weight(weightAt, c);
    }
    return sum;
  };
  for (int wv = 0; wv < 4; ++wv) {
    c[w] = wv;
    for (int uv = 0; uv < 4; ++uv) {
      if (sumLine([&](int t) { c[u] = uv, c[v] = t; }) == target) return Store(cursor, c), true;
    }
    for (int vv = 0; vv < 4; ++vv) {
      if (sumLine([&](int t) { c[u] = t, c[v] = vv; }) == target) return Store(cursor, c), true;
    }
    if (sumLine([&](int t) { c[u] = t, c[v] = t; }) == target) return Store(cursor, c), true;
    if (sumLine([&](int t) { c[u] = t, c[v] = 3 - t; }) == target) return Store(cursor, c), true;
  }
  return false;
}

// A line (t, f(t), g(t)); the end cell is the one at t = 3.
template <class WeightAt, class Y, class Z>
bool TestLine(WeightAt& weightAt, LineCell& cursor, Y yOf, Z zOf, int target) {
  int sum = 0;
  for (int t = 0; t < 4; ++t) sum += weightAt(t, yOf(t), zOf(t));
  if (sum != target) return false;
  cursor = LineCell{3, yOf(3), zOf(3)};
  return true;
}

}  // namespace line_scan

template <class WeightAt>
bool ScanForLine(WeightAt&& weightAt, LineCell& cursor, int target) {
  using namespace line_scan;
  if (ScanPlanes(weightAt, cursor, kX, kY, kZ, target)) return true;
  if (ScanPlanes(weightAt, cursor, kZ, kY, kX, target)) return true;
  if (ScanPlanes(weightAt, cursor, kX, kZ, kY, target)) return true;
  auto up = [](int t) { return t; };
  auto down = [](int t) { return 3 - t; };
  for (int z = 0; z < 4; ++z) {
    if (TestLine(
            weightAt, cursor, up, [z](int) { return z; }, target))
      return true;
  }
  if (TestLine(weightAt, cursor, up, up, target)) return true;
  if (TestLine(weightAt, cursor, up, down, target)) return true;
  for (int z = 0; z < 4; ++z) {
    if (TestLine(
            weightAt, cursor, down, [z](int) { return z; }, target))
      return true;
  }
  if (TestLine(weightAt, cursor, down, up, target)) return true;
  return TestLine(weightAt, cursor, down, down, target);
}
