#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/window_services.h"
#include "recording/notation.h"

// The window services written down as protocol lines ("redo on", "timer start 1 2000", ...),
// in the order called. Record decides where a line goes; by default it is kept in calls. The
// base is virtual, so a whole main window (WindowHost) can take its services from here.
class RecordingServices : public virtual WindowServices {
 public:
  void ShowMessage(std::string_view text) override { Record(notation::Message(text)); }
  void SetStatusText(std::string_view text) override { Record(notation::Title(text)); }
  void SetRedoItemEnabled(bool enabled) override { Record(notation::RedoItem(enabled)); }
  void SetMenuItemChecked(int commandId, bool checked) override {
    Record(notation::ItemChecked(commandId, checked));
  }
  void StartTimer(int id, int intervalMs) override { Record(notation::TimerStart(id, intervalMs)); }
  void StopTimer(int id) override { Record(notation::TimerStop(id)); }
  void RequestRepaint() override { Record(notation::Repaint()); }
  void ShowModalDialog(int templateId) override { Record(notation::Dialog(templateId)); }

  std::vector<std::string> calls;

 protected:
  virtual void Record(std::string line) { calls.push_back(std::move(line)); }
};
