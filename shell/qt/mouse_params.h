#pragma once

#include <QMouseEvent>
#include <cstdint>

#include "shell/messages.h"

// The Windows parameters of a mouse event: wParam the buttons and modifier keys held
// (MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8, MK_MBUTTON 0x10), lParam the
// client position, each coordinate cut to its low 16 bits as Windows packs them.
inline std::uintptr_t MouseKeyState(const QMouseEvent& event) {
  std::uintptr_t state = 0;
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) state |= 0x01;
  if (buttons & Qt::RightButton) state |= 0x02;
  if (event.modifiers() & Qt::ShiftModifier) state |= 0x04;
  if (event.modifiers() & Qt::ControlModifier) state |= 0x08;
  if (buttons & Qt::MiddleButton) state |= 0x10;
  return state;
}

inline std::intptr_t MousePointParam(const QMouseEvent& event) {
  const QPoint point = event.position().toPoint();
  return PointParam(point.x(), point.y());
}
