#pragma once

#include <QMouseEvent>
#include <cstdint>

#include "shell/messages.h"

// The Windows parameters of a mouse event: wParam the buttons and modifier keys held, lParam
// the client position, each coordinate cut to its low 16 bits as Windows packs them.
inline std::uintptr_t MouseKeyState(const QMouseEvent& event) {
  std::uintptr_t state = 0;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) state |= mk::kLeftButton;
  if (buttons & Qt::RightButton) state |= mk::kRightButton;
  if (event.modifiers() & Qt::ShiftModifier) state |= mk::kShift;
  if (event.modifiers() & Qt::ControlModifier) state |= mk::kControl;
  if (buttons & Qt::MiddleButton) state |= mk::kMiddleButton;
  return state;
}

inline std::intptr_t MousePointParam(const QMouseEvent& event) {
  const QPoint point = event.position().toPoint();
  return PointParam(point.x(), point.y());
}
