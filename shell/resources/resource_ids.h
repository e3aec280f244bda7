#pragma once

// Numeric ids of the program's resources, shared by every window provider.
namespace res {
inline constexpr int kTitleString = 103;      // the window title
inline constexpr int kClassNameString = 109;  // the window class name
inline constexpr int kAppIcon = 107;          // class icon, 32 x 32 and 16 x 16
inline constexpr int kSmallIcon = 108;        // small class icon, 16 x 16
inline constexpr int kAboutIcon = 130;        // the About box's second icon, 32 x 32
inline constexpr int kMainMenu = 109;
inline constexpr int kAccelerators = 109;

inline constexpr char kTitle[] = "QUB";
// String 109: the native program registers its window class under it (the resource check
// compares the compiled string with this one).
inline constexpr char kClassName[] = "QUB";

// The main window's outer size at start, frame, caption and menu bar included, and its place.
inline constexpr int kInitialWindowX = 100;
inline constexpr int kInitialWindowY = 100;
inline constexpr int kInitialWindowWidth = 400;
inline constexpr int kInitialWindowHeight = 400;
}  // namespace res
