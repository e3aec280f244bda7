#pragma once

#include <list>

#include "game/ball.h"
#include "geometry/vec4.h"

// A ball as the last frame saw it: the ball and its centre after the view transform and the
// projection (x and y in pixels, z the depth that sorts and sizes it).
struct BallPicture {
  BallList::iterator ball;  // its node in the game's list, so a frame relinks it directly
  Vec4 screenPosition;
};

// One picture a ball, in the order of the game's ball list when the frame projected them.
using BallPictures = std::list<BallPicture>;

// Relinks the pictures far to near (descending screen depth) in the order of an insertion
// sort that takes them from the tail and places an equal depth behind the ones already
// placed: pictures of equal depth reverse their order on every call, and frames rely on that
// alternation. A picture whose depth is NaN keeps its place, and the ones between two such
// ones are sorted among themselves. O(n log n); nodes are spliced, never copied, so
// references stay valid.
void SortBallsByDepth(BallPictures& pictures);
