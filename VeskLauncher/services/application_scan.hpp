#pragma once
// Finds the applications and settings panels of the desktop in application folders: the
// ".desktop" entries in each folder and one subfolder level below it. Plain file work with
// no shared state: any thread (the indexer runs it on its own worker).
#include <string>
#include <vector>

#include "platform/desktop_entry.hpp"
#include "search/search_item.hpp"

namespace vesk {

struct ApplicationScan {
  std::vector<SearchItem> applications;
  std::vector<SearchItem> settingsPanes;
  bool operator==(const ApplicationScan&) const = default;
};

// Folders are taken in order, names in each folder sorted. Hidden names directly in a
// folder are skipped. An entry counts once: the first file of a desktop-file id wins (as on
// the desktop, a user's own copy or a Hidden entry shadows the system's), and so does the
// first path a file is reached through when links lead to it twice. Settings panels (the
// Settings category) are panes even when menus hide them; other entries are applications
// when they are shown in menus of this desktop.
ApplicationScan scanApplicationFolders(const std::vector<std::string>& folders);

// The launcher rows of one entry; `desktopFileID` names it ("kde-konsole.desktop").
SearchItem applicationItem(const DesktopEntry& entry);
SearchItem settingsPaneItem(const DesktopEntry& entry, const std::string& desktopFileID);

}  // namespace vesk
