/*
 * Keeps the canvas's surface, the view's size and the renderer's target in step through the
 * window's events; while surface_ is null, before Create and after Release, a copy does nothing
 * and a resize only updates the view.
 */
#include "shell/back_buffer.h"

void BackBuffer::Create() {
  const WindowCanvas::Size size = canvas_.ClientSize();
  surface_ = &canvas_.CreateBackBuffer(size.width, size.height);
  view_.SetClientSize(size.width, size.height);
  surface_->FillLightGrey(0, 0, size.width, size.height);
  firstPaintPending_ = false;
  renderer_.SetBackBuffer(surface_);
}

void BackBuffer::CopyToWindow() {
  if (!surface_) return;
  const WindowCanvas::Size size = canvas_.ClientSize();
  canvas_.CopyBackBufferToWindow(size.width, size.height);
}

void BackBuffer::Resize() {
  const WindowCanvas::Size size = canvas_.ClientSize();
  if (surface_) canvas_.ResizeBackBuffer(size.width, size.height);
  view_.SetClientSize(size.width, size.height);
  if (surface_) {
    surface_->FillLightGrey(0, 0, view_.clientWidth, view_.clientHeight);
    renderer_.RenderFrame(false);
  }
}

void BackBuffer::Release() {
  if (surface_) canvas_.ReleaseBackBuffer();
  surface_ = nullptr;
  // The renderer was given the same pointer in Create, so it is cleared here too.
  renderer_.SetBackBuffer(nullptr);
}
