#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "geometry/matrix4.h"

namespace {

constexpr float kQuarterTurn = 1.57079637050628662109375f;

Matrix4 Filled() {
  Matrix4 M;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) M.m[r][c] = 0.1f * static_cast<float>(r * 4 + c) - 0.7f;
  return M;
}

TEST(LinearAlgebra, ZeroAnglesAndUnitScaleAreExactIdentities) {
  Matrix4 identity, rx, ry, scale, product;
  IdentityMatrix4(identity);
  RotationXMatrix4(rx, 0.0f);
  RotationYMatrix4(ry, 0.0f);
  ScaleMatrix4(scale, 1.0f, 1.0f, 1.0f);
  EXPECT_EQ(rx, identity);
  EXPECT_EQ(ry, identity);
  EXPECT_EQ(scale, identity);
  const Matrix4 M = Filled();
  MultiplyMatrix4(M, identity, product);
  EXPECT_EQ(product, M);
  MultiplyMatrix4(identity, M, product);
  EXPECT_EQ(product, M);
}

TEST(LinearAlgebra, PointsKeepWZeroUnderEveryBuiltMatrix) {
  Matrix4 a, b, ab;
  RotationXMatrix4(a, 0.7f);
  RotationYMatrix4(b, -2.1f);
  MultiplyMatrix4(a, b, ab);
  Matrix4 s;
  ScaleMatrix4(s, 1.1f, 1.1f, 1.1f);
  for (const Matrix4* M : {&a, &b, &ab, &s}) {
    Vec4 out;
    TransformVec4(Vec4{3, -1, 5, 0}, *M, out);
    EXPECT_EQ(out.w, 0.0f);
  }
}

TEST(LinearAlgebra, TransformRoundsToFloatAfterEachAddition) {
  Matrix4 M;
  ZeroMatrix4(M);
  M.m[0][0] = 1.0f;
  M.m[1][0] = 1.0f;
  M.m[2][0] = 1.0f;
  Vec4 out;
  // 1 + 1e-8 rounds back to 1 as a float, so the sum ends at 0 rather than 1e-8.
  TransformVec4(Vec4{1.0f, 1e-8f, -1.0f, 0.0f}, M, out);
  EXPECT_EQ(out.x, 0.0f);
}

TEST(LinearAlgebra, QuarterTurnAboutX) {
  Matrix4 M;
  RotationXMatrix4(M, kQuarterTurn);
  // cos of the float nearest pi/2, stored as a float: slightly negative, not zero.
  EXPECT_EQ(M.m[1][1], static_cast<float>(std::cos(static_cast<double>(kQuarterTurn))));
  EXPECT_LT(M.m[1][1], 0.0f);
  EXPECT_EQ(M.m[2][1], -M.m[1][2]);
  Vec4 out;
  TransformVec4(Vec4{0, 0, 1, 0}, M, out);
  EXPECT_NEAR(out.x, 0.0f, 1e-6f);
  EXPECT_NEAR(out.y, -1.0f, 1e-6f);
  EXPECT_NEAR(out.z, 0.0f, 1e-6f);
  TransformVec4(Vec4{0, 1, 0, 0}, M, out);
  EXPECT_NEAR(out.y, 0.0f, 1e-6f);
  EXPECT_NEAR(out.z, 1.0f, 1e-6f);
}

TEST(LinearAlgebra, RotationAboutYTurnsXTowardsMinusZ) {
  Matrix4 M;
  const float a = 0.5f;
  RotationYMatrix4(M, a);
  Vec4 out;
  TransformVec4(Vec4{1, 0, 0, 0}, M, out);
  EXPECT_FLOAT_EQ(out.x, std::cos(a));
  EXPECT_EQ(out.y, 0.0f);
  EXPECT_FLOAT_EQ(out.z, -std::sin(a));
}

TEST(LinearAlgebra, ProductAppliesLeftFactorFirst) {
  Matrix4 rx, ry, both;
  RotationXMatrix4(rx, kQuarterTurn);
  RotationYMatrix4(ry, kQuarterTurn);
  MultiplyMatrix4(rx, ry, both);
  Vec4 step, twoSteps, direct;
  TransformVec4(Vec4{0, 0, 1, 0}, rx, step);
  TransformVec4(step, ry, twoSteps);
  TransformVec4(Vec4{0, 0, 1, 0}, both, direct);
  EXPECT_NEAR(direct.x, twoSteps.x, 1e-6f);
  EXPECT_NEAR(direct.y, twoSteps.y, 1e-6f);
  EXPECT_NEAR(direct.z, twoSteps.z, 1e-6f);
  EXPECT_NEAR(direct.y, -1.0f, 1e-6f);
}

TEST(LinearAlgebra, ScaleVecLeavesW) {
  Vec4 v{1, 2, 3, 0};
  ScaleVec4(v, 25.0f);
  EXPECT_EQ(v, (Vec4{25, 50, 75, 0}));
  Vec4 u{1, 1, 1, 7};
  ScaleVec4(u, 2.0f);
  EXPECT_EQ(u.w, 7.0f);
}

TEST(LinearAlgebra, CopiesAreExactToTheBit) {
  // The renderer copies each updated view matrix into place, and after a deep zoom that
  // matrix holds infinities and NaNs. A copy made by arithmetic (a product with the
  // identity, an added 0) would turn -0 into +0 and spread infinity times 0 as NaN.
  Matrix4 M = Filled();
  M.m[0][1] = -0.0f;
  M.m[1][2] = std::numeric_limits<float>::infinity();
  M.m[2][0] = -std::numeric_limits<float>::infinity();
  M.m[2][3] = std::numeric_limits<float>::denorm_min();
  M.m[3][3] = std::numeric_limits<float>::quiet_NaN();
  Matrix4 N;
  for (auto& row : N.m) row.fill(7.0f);
  CopyMatrix4(M, N);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(N.m[r][c]), std::bit_cast<std::uint32_t>(M.m[r][c]))
          << r << "," << c;
}

}  // namespace
