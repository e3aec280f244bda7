#pragma once

#include "view/depth_sort.h"

namespace literal {

// The frame's depth sort exactly as first written: an insertion sort through a temporary
// list, quadratic. Kept as the reference that the program's sort must reproduce, order for
// order, and timed beside it in the bench.
void SortBallsByDepth(BallPictures& balls);

}  // namespace literal
