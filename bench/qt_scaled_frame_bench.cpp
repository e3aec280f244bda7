// Times the Qt window's frames during a drag on a 4K screen (3840 x 2100 client pixels): the
// program's frame drawn into the back buffer image and the image painted onto a window-sized
// one, as a paint does, at the display scale the window has there and, for comparison, at
// scale 1 (the small board of a fixed pixel scale). Ten balls on the board.
//
//   qub_qt_scaled_frame_bench [frames]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_stats.h"
#include "game/game.h"
#include "ports/window_services.h"
#include "shell/display_scale.h"
#include "shell/qt/image_surface.h"
#include "silent_services.h"
#include "view/renderer.h"
#include "view/view.h"

namespace {

constexpr int kClientWidth = 3840;
constexpr int kClientHeight = 2100;
// The client area of the Qt window at its opening size under openbox (measured).
constexpr display_scale::Extent kOpening{398, 356};

std::vector<double> DragFrames(double scale, int frames) {
  const int width = display_scale::ProgramExtent(kClientWidth, scale);
  const int height = display_scale::ProgramExtent(kClientHeight, scale);
  Game game;
  View view;
  SilentServices services;
  Renderer renderer(game, view, services);
  view.BuildScene();
  game.NewGame();
  for (int pole = 0; pole < 10; ++pole) game.CreateBall(pole % 4, pole / 4 % 4, 0, 1 + pole % 2);
  view.SetClientSize(width, height);
  ImageSurface surface;
  surface.Resize(width, height, scale);
  renderer.SetBackBuffer(&surface);
  renderer.DrawInitialView();
  QImage window(kClientWidth, kClientHeight, QImage::Format_RGB32);
  std::vector<double> times;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    view.DragRotate(4, 1);
    renderer.RenderFrame(false);
    {
      QPainter painter(&window);
      const QImage& image = surface.image();
      painter.drawImage(QRectF(0, 0, width * scale, height * scale), image,
                        QRectF(0, 0, image.width(), image.height()));
    }
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  return times;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  const double scale = display_scale::ScaleFor({kClientWidth, kClientHeight}, {kOpening, false});
  std::printf("client %d x %d, %d frames of a drag, ten balls\n", kClientWidth, kClientHeight,
              frames);
  for (const double s : {1.0, scale}) {
    const bench::Summary summary = bench::Summarize(DragFrames(s, frames));
    std::printf("display scale %.2f: median %.2f ms, 99th percentile %.2f ms, worst %.2f ms\n", s,
                summary.median, summary.p99, summary.worst);
  }
  return 0;
}
