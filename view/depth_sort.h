#pragma once

#include "game/ball.h"

// Relinks the balls far to near (descending screen depth) in the order of an insertion sort
// that takes balls from the tail and places an equal depth behind the ones already placed:
// balls of equal depth reverse their order on every call, and frames rely on that
// alternation. A ball whose depth is NaN keeps its place, and the balls between two such
// ones are sorted among themselves. O(n log n); nodes are spliced, never copied, so
// references to balls stay valid.
void SortBallsByDepth(BallList& balls);
