/*
 * Each drawing call becomes a notation line and goes through Record, which keeps it only once
 * BeginFrame has run.
 */
#include "recording/recording_surface.h"

#include "recording/notation.h"

// Clearing empties the same vector that lastFrame() refers to, so a reference taken earlier now
// shows the new frame.
void RecordingSurface::BeginFrame() {
  ++framesBegun_;
  lastFrame_.clear();
}

// The count decides, not the list, which is also empty right after BeginFrame.
void RecordingSurface::Record(std::string line) {
  if (framesBegun_ > 0) lastFrame_.push_back(std::move(line));
}

void RecordingSurface::FillLightGrey(int left, int top, int right, int bottom) {
  Record(notation::Fill(left, top, right, bottom));
}

void RecordingSurface::SelectPen(int pen) {
  Record(notation::Pen(pen));
}

void RecordingSurface::SelectBrush(int player) {
  Record(notation::Brush(player));
}

void RecordingSurface::MoveTo(int x, int y) {
  Record(notation::MoveTo(x, y));
}

void RecordingSurface::LineTo(int x, int y) {
  Record(notation::LineTo(x, y));
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
  Record(notation::Ellipse(left, top, right, bottom));
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
  Record(notation::Text(x, y, text));
}
