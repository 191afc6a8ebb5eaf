#pragma once
// The desktop entries installed for this user (GIO's view of the XDG application folders),
// read on the first question and again after GIO reports a change. Main thread only: the
// change report arrives through the GLib main context that Qt's event loop runs.
#include <vector>

#include "platform/desktop_entry_match.hpp"

namespace vesk {

class GioDesktopEntries {
 public:
  GioDesktopEntries() = default;
  ~GioDesktopEntries();
  GioDesktopEntries(const GioDesktopEntries&) = delete;
  GioDesktopEntries& operator=(const GioDesktopEntries&) = delete;

  const std::vector<InstalledApplication>& entries();

 private:
  static void changed(void* monitor, void* self);

  std::vector<InstalledApplication> entries_;
  bool stale_ = true;
  void* monitor_ = nullptr;  // GAppInfoMonitor
  unsigned long handler_ = 0;
};

}  // namespace vesk
