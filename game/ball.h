#pragma once

#include <cstdint>
#include <list>

#include "geometry/vec4.h"

struct Ball {
  Vec4 worldPosition;   // (2x - 3, 2y - 3, 2z - 3, 0) of the ball's cell; never changes
  Vec4 screenPosition;  // written by every frame that draws the ball
  std::int32_t player = 0;
  std::int32_t moveNumber = 0;
  bool highlighted = false;
};

// New balls go to the tail; searches run from the head and take the first match. The
// renderer relinks the whole list far to near on every frame, so std::list: splice moves
// nodes without copying and keeps references to balls valid.
using BallList = std::list<Ball>;

struct BallCell {
  int x;
  int y;
  int z;
};

// The cell of a ball, from its world position: each coordinate truncated, then (w + 3) / 2.
inline BallCell CellOfBall(const Ball& ball) {
  auto axis = [](float w) { return (static_cast<int>(w) + 3) / 2; };
  return {axis(ball.worldPosition.x), axis(ball.worldPosition.y), axis(ball.worldPosition.z)};
}
