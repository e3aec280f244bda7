#pragma once

// The program's message boxes, in the Qt window and the native one alike.
namespace res {
// The narrowest message box, in pixels at 96 dpi (layout pixels in the Qt window), so that the
// caption "QUB" shows whole beside a window manager's title-bar controls. Measured: openbox's
// default theme shows it whole from 140 px on, beside the window icon and its minimise,
// maximise and close buttons (it keeps all three on a fixed-size dialog); xfwm4 from 110 px on.
inline constexpr int kMessageBoxMinimumWidth = 140;
}  // namespace res
