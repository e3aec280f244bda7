#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/drawing_surface.h"
#include "ports/window_canvas.h"
#include "ports/window_services.h"

// Fakes of the main window that write every call down as a line of text, in the notation of
// the headless driver's frame dump ("pen 1", "moveto 107 107", "ellipse L T R B").
namespace view_testing {

using Lines = std::vector<std::string>;

class RecordingSurface : public DrawingSurface {
 public:
  void BeginFrame() override {
    ++framesBegun;
    frame.clear();
  }
  void FillLightGrey(int left, int top, int right, int bottom) override {
    Add("fill", {left, top, right, bottom});
  }
  void SelectPen(int pen) override {
    frame.push_back(pen == kHighlightPen ? "pen highlight" : "pen " + std::to_string(pen));
  }
  void SelectBrush(int player) override { Add("brush", {player}); }
  void MoveTo(int x, int y) override { Add("moveto", {x, y}); }
  void LineTo(int x, int y) override { Add("lineto", {x, y}); }
  void Ellipse(int left, int top, int right, int bottom) override {
    Add("ellipse", {left, top, right, bottom});
  }
  void TextOut(int x, int y, std::string_view text) override {
    frame.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::string(text));
  }

  // The calls since the last BeginFrame (before the first one: since creation).
  Lines frame;
  int framesBegun = 0;

 private:
  void Add(const char* name, std::initializer_list<int> values) {
    std::string line = name;
    for (int v : values) line += " " + std::to_string(v);
    frame.push_back(line);
  }
};

class RecordingCanvas : public WindowCanvas {
 public:
  Size ClientSize() override { return client; }
  DrawingSurface& CreateBackBuffer(int width, int height) override {
    calls.push_back("create " + std::to_string(width) + " " + std::to_string(height));
    return surface;
  }
  void ResizeBackBuffer(int width, int height) override {
    calls.push_back("resize " + std::to_string(width) + " " + std::to_string(height));
  }
  void CopyBackBufferToWindow(int width, int height) override {
    calls.push_back("copy " + std::to_string(width) + " " + std::to_string(height));
  }
  void ReleaseBackBuffer() override { calls.push_back("release"); }

  Size client{400, 400};
  RecordingSurface surface;
  Lines calls;
};

class RecordingServices : public WindowServices {
 public:
  void ShowMessage(std::string_view text) override { calls.push_back("message " + S(text)); }
  void SetStatusText(std::string_view text) override { calls.push_back("title " + S(text)); }
  void SetRedoItemEnabled(bool enabled) override {
    calls.push_back(enabled ? "redo on" : "redo off");
  }
  void StartTimer(int id, int intervalMs) override {
    calls.push_back("timer start " + std::to_string(id) + " " + std::to_string(intervalMs));
  }
  void StopTimer(int id) override { calls.push_back("timer stop " + std::to_string(id)); }
  void RequestRepaint() override { calls.push_back("repaint"); }
  void ShowModalDialog(int templateId) override {
    calls.push_back("dialog " + std::to_string(templateId));
  }

  Lines calls;

 private:
  static std::string S(std::string_view text) { return std::string(text); }
};

}  // namespace view_testing
