#pragma once
// How large the settings and first-run windows may be on the screen they open on, frame and
// all. A window manager that reparents its windows (mutter, KWin, Openbox) reports its frame
// once the window is mapped; sway, i3 and Hyprland draw a title bar and keep a bar of their own
// without telling an X11 client of either, so a window that took the whole screen Qt reports
// would have its title bar pushed off it. Pure; any thread.
#include <QMargins>
#include <QSize>

namespace vesk {

// The room kept for a title bar and a panel the window manager has not reported: twice the
// height of either on the tiling window managers' defaults.
inline constexpr int kUnreportedFrameRoom = 64;

// The outer height (the window without its frame) that keeps the frame inside
// `availableHeight`: the reported frame where there is one, kUnreportedFrameRoom otherwise.
int heightInside(int availableHeight, const QMargins& reportedFrame);

// The size a window asks for at its first opening: `wanted` where it fits inside `available`
// (the free part of its screen) with the frame, else as much of it as fits, never under
// `minimum`.
QSize openingSize(QSize wanted, QSize minimum, QSize available, const QMargins& reportedFrame);

}  // namespace vesk
