#pragma once

#include "ports/window_services.h"

// The window services passed on to the window, noting while a message box or a dialog is
// open: its own loop still hands paints and timer ticks to the window procedure, which must
// then leave the game alone.
class BoxWatch final : public WindowServices {
 public:
  explicit BoxWatch(WindowServices& window) : window_(window) {}

  bool boxOpen() const { return openBoxes_ > 0; }

  void ShowMessage(std::string_view text) override {
    ++openBoxes_;
    window_.ShowMessage(text);
    --openBoxes_;
  }
  void ShowModalDialog(int templateId) override {
    ++openBoxes_;
    window_.ShowModalDialog(templateId);
    --openBoxes_;
  }
  void SetStatusText(std::string_view text) override { window_.SetStatusText(text); }
  void SetRedoItemEnabled(bool enabled) override { window_.SetRedoItemEnabled(enabled); }
  void SetMenuItemChecked(int commandId, bool checked) override {
    window_.SetMenuItemChecked(commandId, checked);
  }
  void StartTimer(int id, int intervalMs) override { window_.StartTimer(id, intervalMs); }
  void StopTimer(int id) override { window_.StopTimer(id); }
  void RequestRepaint() override { window_.RequestRepaint(); }

 private:
  WindowServices& window_;
  int openBoxes_ = 0;
};
