/*
 * Builds each line from a fixed word, then integers in parameter order through Ints, then free
 * text through WithText; no state is kept, so equal arguments give equal lines.
 */
#include "recording/notation.h"

#include <initializer_list>

#include "ports/drawing_surface.h"

namespace notation {
namespace {

// Each value brings its own leading space, so "timer start" with {1, 2000} gives "timer start 1
// 2000" with nothing trailing.
std::string Ints(std::string_view word, std::initializer_list<int> values) {
  std::string line(word);
  for (int v : values) line += ' ' + std::to_string(v);
  return line;
}

// The text goes in unquoted and unescaped, so it must come last; empty text still leaves the
// separating space.
std::string WithText(std::string line, std::string_view text) {
  line += ' ';
  line += text;
  return line;
}

}  // namespace

std::string Message(std::string_view text) {
  return WithText("message", text);
}

std::string Title(std::string_view text) {
  return WithText("title", text);
}

std::string RedoItem(bool enabled) {
  return enabled ? "redo on" : "redo off";
}

std::string ItemChecked(int commandId, bool on) {
  return Ints("check", {commandId}) + (on ? " on" : " off");
}

std::string TimerStart(int id, int intervalMs) {
  return Ints("timer start", {id, intervalMs});
}

std::string TimerStop(int id) {
  return Ints("timer stop", {id});
}

std::string Repaint() {
  return "repaint";
}

std::string Dialog(int templateId) {
  return Ints("dialog", {templateId});
}

std::string Destroy() {
  return "destroy";
}

std::string Fill(int left, int top, int right, int bottom) {
  return Ints("fill", {left, top, right, bottom});
}

// Only pen 3 is written as a word; any other number stays digits, so 2 gives "pen 2".
std::string Pen(int pen) {
  return pen == DrawingSurface::kHighlightPen ? "pen highlight" : Ints("pen", {pen});
}

std::string Brush(int player) {
  return Ints("brush", {player});
}

std::string MoveTo(int x, int y) {
  return Ints("moveto", {x, y});
}

std::string LineTo(int x, int y) {
  return Ints("lineto", {x, y});
}

std::string Ellipse(int left, int top, int right, int bottom) {
  return Ints("ellipse", {left, top, right, bottom});
}

// With both numbers ahead of the text, everything after the second one is text, spaces included.
std::string Text(int x, int y, std::string_view text) {
  return WithText(Ints("text", {x, y}), text);
}

}  // namespace notation
