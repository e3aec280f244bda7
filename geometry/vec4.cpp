/*
 * Fills a vector or scales one, multiplying in double before narrowing each result to float.
 */
#include "geometry/vec4.h"

Vec4& SetVec4(Vec4& v, float x, float y, float z, float w) {
  v = Vec4{x, y, z, w};
  return v;
}

void ScaleVec4(Vec4& v, float s) {
  const double factor = s;
  v.x = static_cast<float>(factor * v.x);
  v.y = static_cast<float>(factor * v.y);
  v.z = static_cast<float>(factor * v.z);
}
