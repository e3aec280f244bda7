#pragma once

#include "game/ball.h"

// Relinks the balls far to near (descending screen depth), by insertion taking balls from
// the tail: an equal depth goes behind the ones already placed, so balls of equal depth
// reverse their order on every call. Frames rely on that alternation; nodes are spliced,
// never copied, so references to balls stay valid.
void SortBallsByDepth(BallList& balls);
