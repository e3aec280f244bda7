/*
 * Builds rotation and scale matrices, chains them and applies them to vectors. MultiplyMatrix4
 * sends each row of A through TransformVec4, so products and points round alike. The rotation and
 * scale builders zero the matrix first, then set the entries that differ.
 */
#include "geometry/matrix4.h"

#include <cassert>
#include <cmath>

void ZeroMatrix4(Matrix4& M) {
  for (auto& row : M.m) row.fill(0.0f);
}

void IdentityMatrix4(Matrix4& M) {
  ZeroMatrix4(M);
  for (int i = 0; i < 4; ++i) M.m[i][i] = 1.0f;
}

void CopyMatrix4(const Matrix4& src, Matrix4& dst) {
  dst = src;
}

void TransformVec4(const Vec4& v, const Matrix4& M, Vec4& out) {
  // out is written while v is still being read, so sharing them would feed new components into
  // later sums.
  assert(&v != &out);
  for (int i = 0; i < 4; ++i) {
    float component = 0.0f;
    for (int j = 0; j < 4; ++j) {
      // A double holds the product of two floats exactly, so no precision is lost before the
      // addition.
      const double product = static_cast<double>(v[j]) * static_cast<double>(M.m[j][i]);
      component = static_cast<float>(static_cast<double>(component) + product);
    }
    out[i] = component;
  }
}

void MultiplyMatrix4(const Matrix4& A, const Matrix4& B, Matrix4& R) {
  assert(&A != &R && &B != &R);
  for (int i = 0; i < 4; ++i) {
    const Vec4 row{A.m[i][0], A.m[i][1], A.m[i][2], A.m[i][3]};
    Vec4 result;
    TransformVec4(row, B, result);
    for (int k = 0; k < 4; ++k) R.m[i][k] = result[k];
  }
}

namespace {

struct CosSin {
  float c;
  float s;
};

CosSin CosSinOf(float angle) {
  const double a = angle;
  return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

}  // namespace

// With row vectors, a positive quarter turn takes +y to +z: row 1 becomes about (0, 0, 1, 0).
void RotationXMatrix4(Matrix4& M, float angle) {
  const auto [c, s] = CosSinOf(angle);
  ZeroMatrix4(M);
  M.m[0][0] = 1.0f;
  M.m[1][1] = c;
  M.m[1][2] = s;
  M.m[2][1] = -s;
  M.m[2][2] = c;
  M.m[3][3] = 1.0f;
}

void RotationYMatrix4(Matrix4& M, float angle) {
  const auto [c, s] = CosSinOf(angle);
  ZeroMatrix4(M);
  M.m[0][0] = c;
  M.m[0][2] = -s;
  M.m[1][1] = 1.0f;
  M.m[2][0] = s;
  M.m[2][2] = c;
  M.m[3][3] = 1.0f;
}

void ScaleMatrix4(Matrix4& M, float sx, float sy, float sz) {
  ZeroMatrix4(M);
  M.m[0][0] = sx;
  M.m[1][1] = sy;
  M.m[2][2] = sz;
  M.m[3][3] = 1.0f;
}
