#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Pixel coordinates are floats truncated towards zero. Unclipped perspective can make them
// infinite, NaN or far beyond the int range (points at or behind the viewer after a deep
// zoom), where a plain cast is undefined. So: truncate towards zero, saturate to the int32
// range, and map NaN to 0. The drawing surface receives whatever this gives.
inline std::int32_t ToPixel(double value) {
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(value)) return 0;
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}
