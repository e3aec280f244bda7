#include "tests/view/literal_depth_sort.h"

#include <iterator>

namespace literal {

// Balls leave the list from its tail; each is placed in the temporary list before the first
// entry whose depth is smaller, walking from the head past every greater or equal one.
void SortBallsByDepth(BallPictures& balls) {
  BallPictures sorted;
  while (!balls.empty()) {
    const auto tail = std::prev(balls.end());
    const float key = tail->screenPosition.z;
    auto place = sorted.begin();
    while (place != sorted.end() && place->screenPosition.z >= key) ++place;
    sorted.splice(place, balls, tail);
  }
  balls.splice(balls.end(), sorted);
}

}  // namespace literal
