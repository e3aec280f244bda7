// The frame's depth sort against the literal insertion sort it replaces: the same order for
// every list, above all where depths are equal or not numbers at all.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <list>
#include <random>
#include <vector>

#include "tests/view/literal_depth_sort.h"
#include "view/depth_sort.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The balls the pictures show, numbered 0, 1, ...; they outlive every picture of a test.
struct Owner {
  BallList balls;
};

// Pictures of balls numbered 0, 1, ... in list order, with the depths given.
BallPictures BallsAt(const std::vector<float>& depths) {
  static Owner owner;
  while (owner.balls.size() < depths.size()) {
    const int number = static_cast<int>(owner.balls.size());
    owner.balls.emplace_back().moveNumber = number;
  }
  BallPictures pictures;
  auto ball = owner.balls.begin();
  for (float depth : depths) {
    BallPicture& picture = pictures.emplace_back();
    picture.ball = ball++;
    picture.screenPosition.z = depth;
  }
  return pictures;
}

std::vector<int> Order(const BallPictures& pictures) {
  std::vector<int> numbers;
  for (const BallPicture& picture : pictures) numbers.push_back(picture.ball->moveNumber);
  return numbers;
}

// Sorts copies with both sorts, three times over as three frames would, and compares.
void ExpectSameOrderAsLiteral(const std::vector<float>& depths) {
  BallPictures fast = BallsAt(depths);
  BallPictures reference = BallsAt(depths);
  for (int frame = 0; frame < 3; ++frame) {
    SortBallsByDepth(fast);
    literal::SortBallsByDepth(reference);
    ASSERT_EQ(Order(fast), Order(reference)) << "frame " << frame;
  }
}

struct TieCase {
  const char* what;
  std::vector<float> depths;
  std::vector<int> expected;  // the literal sort's order, worked out by hand
};

TEST(DepthSort, EqualDepthsGiveTheInsertionOrder) {
  const TieCase cases[] = {
      {"empty", {}, {}},
      {"one", {5}, {0}},
      {"two equal", {1, 1}, {1, 0}},
      {"all equal", {2, 2, 2, 2, 2}, {4, 3, 2, 1, 0}},
      {"ascending", {1, 2, 3}, {2, 1, 0}},
      {"descending", {3, 2, 1}, {0, 1, 2}},
      {"ties among others", {1, 3, 2, 3, 1}, {3, 1, 2, 4, 0}},
      {"two tie groups interleaved", {7, 4, 7, 4, 7, 4}, {4, 2, 0, 5, 3, 1}},
      {"zero and minus zero are equal", {0.0f, -0.0f, 0.0f}, {2, 1, 0}},
      {"infinities", {-kInf, kInf, 0, kInf, -kInf}, {3, 1, 2, 4, 0}},
      {"a NaN stays and splits the list", {1, 2, kNaN, 3, 4}, {1, 0, 2, 4, 3}},
      {"NaN at head and tail", {kNaN, 1, 2, 2, kNaN}, {0, 3, 2, 1, 4}},
      {"only NaNs", {kNaN, kNaN, kNaN}, {0, 1, 2}},
      {"NaNs side by side", {2, kNaN, kNaN, 5, 5}, {0, 1, 2, 4, 3}},
  };
  for (const TieCase& c : cases) {
    BallPictures reference = BallsAt(c.depths);
    literal::SortBallsByDepth(reference);
    ASSERT_EQ(Order(reference), c.expected) << c.what << " (reference)";
    BallPictures balls = BallsAt(c.depths);
    SortBallsByDepth(balls);
    EXPECT_EQ(Order(balls), c.expected) << c.what;
    ExpectSameOrderAsLiteral(c.depths);
  }
}

TEST(DepthSort, RandomListsWithManyTiesGiveTheInsertionOrder) {
  // Few distinct depths, so that most balls tie with others, and now and then a NaN.
  std::mt19937 random(6400);
  const float depths[] = {-75, -25, 0, 25, 75, -kInf, kInf, kNaN};
  for (int round = 0; round < 2000; ++round) {
    const int length = std::uniform_int_distribution<int>(0, 70)(random);
    const int distinct = std::uniform_int_distribution<int>(1, 8)(random);
    std::vector<float> list;
    for (int i = 0; i < length; ++i) {
      list.push_back(depths[std::uniform_int_distribution<int>(0, distinct - 1)(random)]);
    }
    ExpectSameOrderAsLiteral(list);
    if (HasFatalFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

TEST(DepthSort, RelinksTheBallsItHas) {
  BallPictures balls = BallsAt({3, 1, 2, 1});
  std::vector<const BallPicture*> before;
  for (const BallPicture& picture : balls) before.push_back(&picture);
  SortBallsByDepth(balls);
  std::vector<const BallPicture*> after;
  for (const BallPicture& picture : balls) after.push_back(&picture);
  EXPECT_EQ(after, (std::vector<const BallPicture*>{before[0], before[2], before[3], before[1]}));
}

}  // namespace
