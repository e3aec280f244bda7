#pragma once

#include <string>
#include <string_view>

// The protocol lines that stand for the program's calls on its window, one line a call, as
// qub-headless prints them. The headless driver, the fakes of the tests and any provider whose
// calls are compared with qub-headless's all write them through these.
namespace notation {

// The window services.
std::string Message(std::string_view text);       // "message TEXT"
std::string Title(std::string_view text);         // "title TEXT"
std::string RedoItem(bool enabled);               // "redo on" / "redo off"
std::string ItemChecked(int commandId, bool on);  // "check ID on" / "check ID off"
std::string TimerStart(int id, int intervalMs);   // "timer start ID MS"
std::string TimerStop(int id);                    // "timer stop ID"
std::string Repaint();                            // "repaint"
std::string Dialog(int templateId);               // "dialog ID"
std::string Destroy();                            // "destroy": the main window is destroyed

// The drawing surface.
std::string Fill(int left, int top, int right, int bottom);     // "fill L T R B"
std::string Pen(int pen);                                       // "pen 0|1|2|highlight"
std::string Brush(int player);                                  // "brush 1|2"
std::string MoveTo(int x, int y);                               // "moveto X Y"
std::string LineTo(int x, int y);                               // "lineto X Y"
std::string Ellipse(int left, int top, int right, int bottom);  // "ellipse L T R B"
std::string Text(int x, int y, std::string_view text);          // "text X Y TEXT"

}  // namespace notation
