#pragma once

#include <string_view>

#include "ports/window_services.h"

// Window services that do nothing, for benches that draw frames without a window.
class SilentServices : public WindowServices {
 public:
  void ShowMessage(std::string_view) override {}
  void SetStatusText(std::string_view) override {}
  void SetRedoItemEnabled(bool) override {}
  void SetMenuItemChecked(int, bool) override {}
  void StartTimer(int, int) override {}
  void StopTimer(int) override {}
  void RequestRepaint() override {}
  void ShowModalDialog(int) override {}
};
