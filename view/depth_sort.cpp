#include "view/depth_sort.h"

#include <iterator>

void SortBallsByDepth(BallList& balls) {
  BallList sorted;
  while (!balls.empty()) {
    const auto tail = std::prev(balls.end());
    const float key = tail->screenPosition.z;
    auto place = sorted.begin();
    while (place != sorted.end() && place->screenPosition.z >= key) ++place;
    sorted.splice(place, balls, tail);
  }
  balls.splice(balls.end(), sorted);
}
