#pragma once

// A point or direction of the scene: four 32-bit floats. Every scene point has w = 0.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
  friend bool operator==(const Vec4&, const Vec4&) = default;
};

// v := (x, y, z, w); returns v.
Vec4& SetVec4(Vec4& v, float x, float y, float z, float w);

// x, y and z multiplied by s, each product rounded to float; w unchanged.
void ScaleVec4(Vec4& v, float s);
