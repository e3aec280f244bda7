#pragma once

#include <cstdint>

// Dialog units as Windows converts them: the base units are the dialog font's average
// character width (of the 52 letters, rounded) and its height; a horizontal unit is a
// quarter of the first, a vertical unit an eighth of the second.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

// a * b / c rounded half away from zero, as Windows' MulDiv.
constexpr int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = (c < 0 ? -c : c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (product < 0 ? -product : product) + half;
  const std::int64_t quotient = magnitude / (c < 0 ? -c : c);
  return static_cast<int>(negative ? -quotient : quotient);
}

// The base units of a font whose 52 letters A-Z, a-z measure alphabetWidth pixels together.
constexpr DialogBaseUnits BaseUnitsFor(int alphabetWidth, int fontHeight) {
  return {(alphabetWidth / 26 + 1) / 2, fontHeight};
}

constexpr int DialogUnitsToPixelsX(int units, DialogBaseUnits base) {
  return MulDiv(units, base.x, 4);
}
constexpr int DialogUnitsToPixelsY(int units, DialogBaseUnits base) {
  return MulDiv(units, base.y, 8);
}
