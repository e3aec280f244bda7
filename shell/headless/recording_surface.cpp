/*
 * Keeps the drawing calls of the latest frame as text lines, each a word followed by its values,
 * so that they can be printed later. BeginFrame empties the list, and calls made before the first
 * BeginFrame are dropped.
 */
#include "shell/headless/recording_surface.h"

namespace {

std::string Ints(std::string_view word, std::initializer_list<int> values) {
  std::string line(word);
  for (int v : values) line += ' ' + std::to_string(v);
  return line;
}

}  // namespace

void RecordingSurface::BeginFrame() {
  frameBegun_ = true;
  lastFrame_.clear();
}

void RecordingSurface::Record(std::string line) {
  if (frameBegun_) lastFrame_.push_back(std::move(line));
}

void RecordingSurface::FillLightGrey(int left, int top, int right, int bottom) {
  Record(Ints("fill", {left, top, right, bottom}));
}

void RecordingSurface::SelectPen(int pen) {
  Record(pen == kHighlightPen ? std::string("pen highlight") : Ints("pen", {pen}));
}

void RecordingSurface::SelectBrush(int player) {
  Record(Ints("brush", {player}));
}

void RecordingSurface::MoveTo(int x, int y) {
  Record(Ints("moveto", {x, y}));
}

void RecordingSurface::LineTo(int x, int y) {
  Record(Ints("lineto", {x, y}));
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
  Record(Ints("ellipse", {left, top, right, bottom}));
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
  // The text comes last and unquoted, so its spaces need no escaping: "text 5 10 Your move".
  Record(Ints("text", {x, y}) + ' ' + std::string(text));
}
