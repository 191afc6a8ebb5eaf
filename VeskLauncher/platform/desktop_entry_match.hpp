#pragma once
// Tells which installed application a window belongs to, from what the window says about
// itself and the desktop entries installed. Pure logic; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "platform/active_application.hpp"

namespace vesk {

// What an installed desktop entry offers for matching windows to it.
struct InstalledApplication {
  std::string id;              // the bundle id: the desktop-file id without ".desktop"
  std::string startupWMClass;  // StartupWMClass; empty when the entry names none
  std::string name;            // the localised Name
  bool terminal = false;       // Categories names TerminalEmulator

  bool operator==(const InstalledApplication&) const = default;
};

// What a window says about its application.
struct WindowIdentity {
  std::string gtkApplicationID;  // _GTK_APPLICATION_ID
  std::string kdeDesktopFile;    // _KDE_NET_WM_DESKTOP_FILE
  std::string instanceName;      // WM_CLASS, first part
  std::string className;         // WM_CLASS, second part

  bool operator==(const WindowIdentity&) const = default;
};

struct IdentifiedApplication {
  std::string bundleID;  // empty when nothing tells
  std::string name;
  PasteTarget pasteTarget = PasteTarget::unknown;

  bool operator==(const IdentifiedApplication&) const = default;
};

// The entry of the id the window names itself (GTK's application id, else KDE's desktop
// file), else the entry whose StartupWMClass is the window's class or instance name, else the
// entry whose id, or the id's last dotted part, is one of them (ignoring case). The name is
// the entry's; without an entry the bundle id is the id the window named and the name its
// class name. It is a terminal when the entry says so or the class names are a known
// terminal's, else ordinary when an entry was found; with neither, it is unknown.
IdentifiedApplication identifyApplication(const WindowIdentity& window,
                                          const std::vector<InstalledApplication>& entries);

// Whether a desktop entry's Categories value ("System;TerminalEmulator;") names TerminalEmulator.
bool isTerminalCategoryList(std::string_view categories);

}  // namespace vesk
