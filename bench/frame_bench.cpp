// Times whole frames of a board buried under debug-filled balls (key F, 64 balls a press):
// 100 presses give 6,400 balls. Each frame turns the view a little, as a held drag does, so
// the depths change from frame to frame. Beside it, the depth sort alone against the literal
// insertion sort it replaced, on the same projected balls, with a signature of the order.
//
//   qub_frame_bench [presses] [frames]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "game/game.h"
#include "ports/window_services.h"
#include "silent_services.h"
#include "tests/view/literal_depth_sort.h"
#include "view/depth_sort.h"
#include "view/renderer.h"
#include "view/view.h"

namespace {

using bench::Mix;
using bench::Summarize;
using bench::Summary;

// A back buffer that draws nothing: what is timed is the program's part of a frame. It
// sums what it is given, so that no call can be left out unnoticed.
class DiscardingSurface : public DrawingSurface {
 public:
  void FillLightGrey(int, int, int, int) override {}
  void SelectPen(int pen) override { sum += static_cast<std::uint64_t>(pen); }
  void SelectBrush(int player) override { sum += static_cast<std::uint64_t>(player); }
  void MoveTo(int x, int y) override { sum += static_cast<std::uint64_t>(x ^ y); }
  void LineTo(int x, int y) override { sum += static_cast<std::uint64_t>(x ^ y); }
  void Ellipse(int l, int t, int r, int b) override {
    ++ellipses;
    sum += static_cast<std::uint64_t>(l ^ t ^ r ^ b);
  }
  void TextOut(int, int, std::string_view) override {}
  std::uint64_t sum = 0;
  std::uint64_t ellipses = 0;
};

// What the debug fill leaves on an empty board after that many presses: a ball in every
// cell each press, players alternating (the fill draws them at random; the colour costs
// nothing here).
void DebugFill(Game& game, int presses) {
  for (int press = 0; press < presses; ++press) {
    for (int cell = 0; cell < kCellCount; ++cell) {
      game.CreateBall(cell / 16, cell / 4 % 4, cell % 4, 1 + (press + cell) % 2);
    }
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

std::uint64_t OrderSignature(const BallPictures& pictures) {
  std::uint64_t h = bench::kSignatureStart;
  for (const BallPicture& picture : pictures) {
    h = Mix(h, static_cast<std::uint64_t>(picture.ball->moveNumber));
  }
  return h;
}

// One way of moving the view between frames.
struct Motion {
  const char* name;
  float angleX;
  float angleY;
};

// A slow drag barely changes the order from the frame before; a half turn about the
// vertical axis reverses the depths, the worst case of an insertion sort.
constexpr Motion kMotions[] = {
    {"slow turn", 0.01f, 0.03f},
    {"half turn", 0.0f, 3.14159265f},
};

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(0, std::atoi(argv[1])) : 100;
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

  Game game;
  View view;
  SilentServices services;
  DiscardingSurface surface;
  Renderer renderer(game, view, services);
  view.BuildScene();
  game.NewGame();
  DebugFill(game, presses);
  // As the first paint: a 400 x 400 back buffer and the initial view.
  view.SetClientSize(400, 400);
  renderer.SetBackBuffer(&surface);
  renderer.DrawInitialView();

  std::printf("balls %zu, frames %d per motion\n\n", game.balls.size(), frames);
  std::printf("%-34s %12s %12s\n", "", "median ms", "worst ms");
  std::uint64_t signature = bench::kSignatureStart;
  bool same = true;
  for (const Motion& motion : kMotions) {
    std::vector<double> frameTimes;
    for (int frame = 0; frame < frames; ++frame) {
      view.pendingAngleX = motion.angleX;
      view.pendingAngleY = motion.angleY;
      const auto start = std::chrono::steady_clock::now();
      renderer.RenderFrame(true);
      frameTimes.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }

    // The sort alone, on the balls as a frame of this motion hands them over: projected
    // for the new view, still in the order of the frame before.
    std::vector<double> sortTimes;
    std::vector<double> literalTimes;
    const int sortRounds = std::min(frames, 20);
    for (int round = 0; round < sortRounds; ++round) {
      view.pendingAngleX = motion.angleX;
      view.pendingAngleY = motion.angleY;
      renderer.RenderFrame(true);
      BallPictures before;
      view.pendingAngleX = motion.angleX;
      view.pendingAngleY = motion.angleY;
      view.ApplyPendingTransform();
      Matrix4 next;
      MultiplyMatrix4(view.viewMatrix, view.incrementMatrix, next);
      for (auto ball = game.balls.begin(); ball != game.balls.end(); ++ball) {
        BallPicture& picture = before.emplace_back();
        picture.ball = ball;
        TransformVec4(ball->worldPosition, next, picture.screenPosition);
        view.ProjectPoint(picture.screenPosition);
      }
      BallPictures reference = before;
      auto start = std::chrono::steady_clock::now();
      SortBallsByDepth(before);
      sortTimes.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      start = std::chrono::steady_clock::now();
      literal::SortBallsByDepth(reference);
      literalTimes.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      same = same && OrderSignature(before) == OrderSignature(reference);
      signature = Mix(signature, OrderSignature(before));
    }

    const Summary f = Summarize(frameTimes);
    const Summary s = Summarize(sortTimes);
    const Summary l = Summarize(literalTimes);
    std::printf("%-34s %12.3f %12.3f\n", (std::string(motion.name) + ": whole frame").c_str(),
                f.median, f.worst);
    std::printf("%-34s %12.3f %12.3f\n", (std::string(motion.name) + ": depth sort").c_str(),
                s.median, s.worst);
    std::printf("%-34s %12.3f %12.3f\n",
                (std::string(motion.name) + ": literal insertion sort").c_str(), l.median, l.worst);
  }
  std::printf("\nellipses drawn %llu, drawing sum %016llx, order signature %016llx\n",
              static_cast<unsigned long long>(surface.ellipses),
              static_cast<unsigned long long>(surface.sum),
              static_cast<unsigned long long>(signature));
  if (!same) {
    std::printf("ORDER DIFFERS from the literal insertion sort\n");
    return 1;
  }
  return 0;
}
