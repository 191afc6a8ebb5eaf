/*
 * Matches a window to an installed application, from the surest evidence to the weakest.
 * identifyApplication first looks for the entry whose id the window itself names; if there is
 * none, entryForClass tries the window's class and instance names. The entry found, if any, then
 * settles the id, the name and the paste target. The helpers return pointers into the caller's
 * list, so nothing is kept once the result is filled in.
 */
#include "platform/desktop_entry_match.hpp"

#include <string_view>

#include "foundation/text.hpp"
#include "platform/terminal_windows.hpp"

namespace vesk {

namespace {

// "/usr/share/applications/org.kde.konsole.desktop" and "org.kde.konsole.desktop" both
// name "org.kde.konsole".
std::string bareID(std::string_view id) {
  if (auto slash = id.rfind('/'); slash != std::string_view::npos) id.remove_prefix(slash + 1);
  constexpr std::string_view suffix = ".desktop";
  // The strict comparison leaves an id that is nothing but ".desktop" as it is instead of emptying
  // it.
  if (id.size() > suffix.size() && id.ends_with(suffix)) id.remove_suffix(suffix.size());
  return std::string(id);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // Two empty strings do not match; otherwise an entry without a StartupWMClass would claim a
  // window without a class.
  return !a.empty() && text::lowercased(a) == text::lowercased(b);
}

const InstalledApplication* entryWithID(const std::vector<InstalledApplication>& entries, std::string_view id) {
  for (const auto& entry : entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const InstalledApplication* entryForClass(const std::vector<InstalledApplication>& entries,
                                          const WindowIdentity& window) {
  // Each pass goes through all entries before a looser one starts, so an exact match late in the
  // list beats a case-insensitive one near its front. Within a pass the class name comes before
  // the instance name.
  for (const std::string* name : {&window.className, &window.instanceName}) {
    for (const auto& entry : entries) {
      if (!name->empty() && entry.startupWMClass == *name) return &entry;
    }
  }
  for (const std::string* name : {&window.className, &window.instanceName}) {
    for (const auto& entry : entries) {
      if (sameIgnoringCase(entry.startupWMClass, *name)) return &entry;
    }
  }
  for (const std::string* name : {&window.className, &window.instanceName}) {
    for (const auto& entry : entries) {
      std::string_view id = entry.id;
      // For "org.kde.konsole" the last dot is at 7, which leaves "konsole"; an id without a dot is
      // compared whole.
      std::string_view lastPart = id.substr(id.rfind('.') == std::string_view::npos ? 0 : id.rfind('.') + 1);
      if (sameIgnoringCase(id, *name) || sameIgnoringCase(lastPart, *name)) return &entry;
    }
  }
  return nullptr;
}

}  // namespace

IdentifiedApplication identifyApplication(const WindowIdentity& window,
                                          const std::vector<InstalledApplication>& entries) {
  // KDE's file is used only when the GTK id is empty, not when the GTK id has no entry.
  std::string named = bareID(!window.gtkApplicationID.empty() ? window.gtkApplicationID : window.kdeDesktopFile);
  const InstalledApplication* entry = named.empty() ? nullptr : entryWithID(entries, named);
  // An id no entry has (KWin names a native window's app_id as its desktop file, whatever
  // the entries are called) still leaves the entry that claims the window's class.
  if (!entry) entry = entryForClass(entries, window);
  IdentifiedApplication out;
  out.bundleID = entry ? entry->id : named;
  out.name = entry && !entry->name.empty() ? entry->name : window.className;
  if ((entry && entry->terminal) || isTerminalWindowClass(window.instanceName, window.className)) {
    out.pasteTarget = PasteTarget::terminal;
  } else {
    out.pasteTarget = entry ? PasteTarget::ordinary : PasteTarget::unknown;
  }
  return out;
}

bool isTerminalCategoryList(std::string_view categories) {
  while (!categories.empty()) {
    std::size_t end = categories.find(';');
    // Whole items are compared, so "X-TerminalEmulator" does not count. Without a further
    // semicolon, end is npos and substr takes the rest.
    if (categories.substr(0, end) == "TerminalEmulator") return true;
    if (end == std::string_view::npos) break;
    categories.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace vesk
