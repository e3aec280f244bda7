/*
 * Builds the expected answers for the win tests: a table of named lines, each with the cell where
 * CheckWin should leave lineCursor. The order of the lines and the direction of t inside each line
 * are both part of the answer, so reordering the loops or reversing a formula can fail the tests
 * even when the same cells are covered.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/line_scan.h"

// The 76 lines of the lattice, listed independently of the scanner, in the order in which
// the win scan first meets them, each with its cells (t = 0 to 3) and its end cell.
struct TestLine {
  std::string name;
  std::array<LineCell, 4> cells;
  LineCell end;
};

// The levels give 4 * 10 lines, the x slices 4 * 6, the y slices 4 * 2 and the space diagonals 4,
// which makes 76.
inline std::vector<TestLine> LinesInFirstTestOrder() {
  std::vector<TestLine> lines;
  auto add = [&](std::string name, auto cellAt) {
    TestLine line{std::move(name), {}, {}};
    for (int t = 0; t < 4; ++t) line.cells[t] = cellAt(t);
    line.end = line.cells[3];
    lines.push_back(line);
  };
  // A negative b drops the second number, giving "xyDiag(0)" beside "alongY(2,1)". The win tests
  // look some lines up by these names.
  auto n = [](const char* kind, int a, int b = -1) {
    return std::string(kind) + "(" + std::to_string(a) + (b < 0 ? "" : "," + std::to_string(b)) +
           ")";
  };
  for (int z = 0; z < 4; ++z) {
    for (int x = 0; x < 4; ++x) add(n("alongY", x, z), [=](int t) { return LineCell{x, t, z}; });
    for (int y = 0; y < 4; ++y) add(n("alongX", y, z), [=](int t) { return LineCell{t, y, z}; });
    add(n("xyDiag", z), [=](int t) { return LineCell{t, t, z}; });
    add(n("xyAnti", z), [=](int t) { return LineCell{t, 3 - t, z}; });
  }
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 4; ++y) add(n("alongZ", x, y), [=](int t) { return LineCell{x, y, t}; });
    add(n("yzDiag", x), [=](int t) { return LineCell{x, t, t}; });
    add(n("yzAnti", x), [=](int t) { return LineCell{x, 3 - t, t}; });
  }
  for (int y = 0; y < 4; ++y) {
    add(n("xzDiag", y), [=](int t) { return LineCell{t, y, t}; });
    add(n("xzAnti", y), [=](int t) { return LineCell{t, y, 3 - t}; });
  }
  add("space(t,t,t)", [](int t) { return LineCell{t, t, t}; });
  add("space(t,t,3-t)", [](int t) { return LineCell{t, t, 3 - t}; });
  add("space(t,3-t,t)", [](int t) { return LineCell{t, 3 - t, t}; });
  add("space(t,3-t,3-t)", [](int t) { return LineCell{t, 3 - t, 3 - t}; });
  return lines;
}
