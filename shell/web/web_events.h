#pragma once

#include <cstdint>

// The page's own events, in the range Windows keeps for a program's private messages.
namespace web {
inline constexpr std::uint32_t kBoxClosed = 0x8001;      // the open message box was closed
inline constexpr std::uint32_t kDialogCommand = 0x8002;  // wParam: the dialog's command id
inline constexpr std::uint32_t kFileOpened = 0x8003;  // the user opened a file (Page::OpenedFile)
// The pointer on the menu bar the page draws: wParam what it did, lParam the title or item.
inline constexpr std::uint32_t kMenuPointer = 0x8004;
enum class MenuPointer { kPressTitle, kEnterTitle, kEnterItem, kClickItem, kPressElsewhere };
}  // namespace web
