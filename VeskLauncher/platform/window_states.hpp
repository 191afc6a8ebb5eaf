#pragma once
// Window-manager states Qt has no flag for, written on a window before it is mapped: on all
// desktops (sticky), out of the taskbar and the pager, above other windows. Nothing happens
// outside X11. Main thread only.
class QWidget;

namespace vesk {

void markAsFloatingPanel(QWidget* window);

}  // namespace vesk
