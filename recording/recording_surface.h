#pragma once

#include <string>
#include <vector>

#include "ports/drawing_surface.h"

// A back buffer that keeps the drawing calls of the frame last begun, one protocol line each
// ("fill L T R B", "pen 2", ...). Calls made before any frame began are not kept.
class RecordingSurface : public DrawingSurface {
 public:
  void BeginFrame() override;
  void FillLightGrey(int left, int top, int right, int bottom) override;
  void SelectPen(int pen) override;
  void SelectBrush(int player) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;

  // Empty when no frame has been drawn yet.
  const std::vector<std::string>& lastFrame() const { return lastFrame_; }
  int framesBegun() const { return framesBegun_; }

 private:
  void Record(std::string line);

  int framesBegun_ = 0;
  std::vector<std::string> lastFrame_;
};
