#pragma once

#include <cstdint>

// The events of the window procedure. Ids and parameters are those of the Windows messages,
// so the native window passes its messages through unchanged and every other provider builds
// the same values.
namespace msg {
inline constexpr std::uint32_t kDestroy = 0x0002;
inline constexpr std::uint32_t kSize = 0x0005;  // lParam: width low 16 bits, height high
inline constexpr std::uint32_t kPaint = 0x000F;
inline constexpr std::uint32_t kClose = 0x0010;
inline constexpr std::uint32_t kKeyDown = 0x0100;  // wParam: virtual-key code
// Keys the system takes for the menu bar: Alt, F10 and keys pressed with Alt. lParam bit 30
// is set on an auto-repeat; the character a key types with Alt comes as kSysChar.
inline constexpr std::uint32_t kSysKeyDown = 0x0104;
inline constexpr std::uint32_t kSysKeyUp = 0x0105;
inline constexpr std::uint32_t kSysChar = 0x0106;  // wParam: the character
inline constexpr std::uint32_t kCommand = 0x0111;  // wParam: command id in the low 16 bits
inline constexpr std::uint32_t kTimer = 0x0113;    // wParam: timer id
inline constexpr std::uint32_t kMouseMove = 0x0200;
inline constexpr std::uint32_t kLButtonDown = 0x0201;  // mouse lParam: x low 16, y high 16
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kRButtonDown = 0x0204;
inline constexpr std::uint32_t kRButtonUp = 0x0205;
// The search level's answer when it thought elsewhere (shell/thinker.h): wParam the pole,
// 0xFFFF for none, lParam the ticket of the question. In the range of a program's own
// messages, above the page's.
inline constexpr std::uint32_t kComputerThought = 0x8100;
inline constexpr std::uintptr_t kNoPole = 0xFFFF;
}  // namespace msg

// The buttons and keys held during a mouse message, its wParam's flags.
namespace mk {
inline constexpr std::uintptr_t kLeftButton = 0x0001;
inline constexpr std::uintptr_t kRightButton = 0x0002;
inline constexpr std::uintptr_t kShift = 0x0004;
inline constexpr std::uintptr_t kControl = 0x0008;
inline constexpr std::uintptr_t kMiddleButton = 0x0010;
}  // namespace mk

// Virtual-key codes the program handles; letters are their upper-case character codes.
namespace vk {
inline constexpr std::uint32_t kReturn = 0x0D;
inline constexpr std::uint32_t kMenu = 0x12;  // Alt
inline constexpr std::uint32_t kEscape = 0x1B;
inline constexpr std::uint32_t kSpace = 0x20;
inline constexpr std::uint32_t kF10 = 0x79;
inline constexpr std::uint32_t kLeft = 0x25;
inline constexpr std::uint32_t kUp = 0x26;
inline constexpr std::uint32_t kRight = 0x27;
inline constexpr std::uint32_t kDown = 0x28;
}  // namespace vk

// Command ids of the menu and the accelerators.
namespace cmd {
inline constexpr int kAbout = 104;
inline constexpr int kExit = 105;
inline constexpr int kNewGame = 32771;
inline constexpr int kUndoMove = 32772;
inline constexpr int kSaveGame = 32773;
inline constexpr int kLoadGame = 32774;
inline constexpr int kHelp = 32776;
inline constexpr int kCenterView = 32777;
inline constexpr int kRedoMove = 32778;
inline constexpr int kWatchMode = 32779;
// The Computer menu: the sides it plays, its level and a hint.
inline constexpr int kPlaysRed = 32780;
inline constexpr int kPlaysBlue = 32781;
inline constexpr int kLevelClassic = 32782;
inline constexpr int kLevelStrong = 32783;
inline constexpr int kLevelExpert = 32784;
inline constexpr int kHint = 32785;
}  // namespace cmd

// Dialog templates, and the two commands that end a dialog.
namespace dlg {
inline constexpr int kAbout = 103;
inline constexpr int kHelp = 129;
inline constexpr int kOk = 1;      // Enter, the Done button
inline constexpr int kCancel = 2;  // Esc, the close box
}  // namespace dlg

struct Message {
  std::uint32_t id = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

constexpr std::intptr_t PointParam(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                    (static_cast<std::uint32_t>(x) & 0xFFFFu));
}
constexpr int LowWord(std::intptr_t v) {
  return static_cast<int>(v & 0xFFFF);
}
constexpr int HighWord(std::intptr_t v) {
  return static_cast<int>((v >> 16) & 0xFFFF);
}
