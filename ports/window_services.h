#pragma once

#include <string_view>

// What the program asks of its main window. Every window provider gives it, and the logic
// never sees which one. Every service acts on the one main window.
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // A modal OK box captioned "QUB"; returns when closed. Paints and timer ticks still reach
  // the window procedure meanwhile.
  virtual void ShowMessage(std::string_view text) = 0;
  // Replaces the window title.
  virtual void SetStatusText(std::string_view text) = 0;
  // The "Redo Move" menu item (command 32778), enabled or greyed.
  virtual void SetRedoItemEnabled(bool enabled) = 0;
  // A check or radio item of the menu, by command id, shown checked or not; checking a radio
  // item unchecks the others of its group.
  virtual void SetMenuItemChecked(int commandId, bool checked) = 0;
  virtual void StartTimer(int id, int intervalMs) = 0;
  virtual void StopTimer(int id) = 0;
  // A repaint of the whole client area once the event queue is idle; no erase.
  virtual void RequestRepaint() = 0;
  // Runs dialog template 103 (About) or 129 (Help) modally.
  virtual void ShowModalDialog(int templateId) = 0;
};
