#include "view/depth_sort.h"

#include <cmath>
#include <iterator>

namespace {

bool IsNaNDepth(const BallPicture& picture) {
  return std::isnan(picture.screenPosition.z);
}

}  // namespace

// The order is that of an insertion sort which takes the balls from the tail and walks the
// placed ones from the head past every depth greater than or equal to the new one. Its
// result, worked out: a NaN depth compares as neither, so a NaN ball goes to the head and no
// later walk passes it. The NaN balls therefore keep their places and split the list into
// runs; each run ends in descending depth, equal depths in the reverse of their order
// before. That is a stable descending sort of each run reversed, which std::list::sort
// (a merge sort, O(n log n), relinking nodes) does.
void SortBallsByDepth(BallPictures& balls) {
  auto farther = [](const BallPicture& a, const BallPicture& b) {
    return a.screenPosition.z > b.screenPosition.z;
  };
  BallPictures run;
  auto runStart = balls.begin();
  while (runStart != balls.end()) {
    auto runEnd = runStart;
    while (runEnd != balls.end() && !IsNaNDepth(*runEnd)) ++runEnd;
    run.splice(run.end(), balls, runStart, runEnd);
    run.reverse();
    run.sort(farther);
    balls.splice(runEnd, run);
    runStart = runEnd == balls.end() ? runEnd : std::next(runEnd);
  }
}
