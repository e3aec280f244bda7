#pragma once

#include <array>

#include "geometry/vec4.h"

// A 4 x 4 matrix of 32-bit floats, m[row][column]. Points are row vectors: v' = v x M, and
// in A x B the transformation A acts first. Every matrix built here has last row and last
// column (0, 0, 0, 1), so w = 0 stays 0 and nothing translates.
struct Matrix4 {
  std::array<std::array<float, 4>, 4> m{};
  friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

void ZeroMatrix4(Matrix4& M);
void IdentityMatrix4(Matrix4& M);
void CopyMatrix4(const Matrix4& src, Matrix4& dst);

// out := v x M. Each component sums its four products in order, rounding to float after
// every addition; the rounding points are part of the picture's exact pixels.
void TransformVec4(const Vec4& v, const Matrix4& M, Vec4& out);

// R := A x B, row by row through TransformVec4. R may not alias A or B.
void MultiplyMatrix4(const Matrix4& A, const Matrix4& B, Matrix4& R);

// Rotations about the X and Y axes; cos and sin of the float angle are taken in double and
// stored as floats, and -sin is the negation of the stored float.
void RotationXMatrix4(Matrix4& M, float angle);
void RotationYMatrix4(Matrix4& M, float angle);

// M := diag(sx, sy, sz, 1).
void ScaleMatrix4(Matrix4& M, float sx, float sy, float sz);
