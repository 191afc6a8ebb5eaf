/*
 * Decides whether an application is on an exclusion list, under its own id or under the
 * default-list identifier that stands for it. excludedIDAlias looks that identifier up in a fixed
 * table, and isExcludedApplication accepts a listed entry that equals either one. Both compare
 * through sameID, so the suffix is treated alike for the table and for the list.
 */
#include "platform/excluded_applications.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace vesk {

namespace {

// Desktop-file ids of Linux password managers and key stores -> the entry of the default
// exclusion list that stands for their kind.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> aliases = {{
    {"1password", "com.1password.1password"},
    {"com.onepassword.OnePassword", "com.1password.1password"},
    {"bitwarden", "com.bitwarden.desktop"},
    {"com.bitwarden.desktop", "com.bitwarden.desktop"},
    {"org.keepassxc.KeePassXC", "com.apple.Passwords"},
    {"keepassxc", "com.apple.Passwords"},
    {"keepass2", "com.apple.Passwords"},
    {"org.gnome.World.Secrets", "com.apple.Passwords"},
    {"org.gnome.PasswordSafe", "com.apple.Passwords"},
    {"gnome-passwordsafe", "com.apple.Passwords"},
    {"enpass", "com.apple.Passwords"},
    {"Enpass", "com.apple.Passwords"},
    {"proton-pass", "com.apple.Passwords"},
    {"me.proton.Pass", "com.apple.Passwords"},
    {"com.nordpass.NordPass", "com.apple.Passwords"},
    {"nordpass", "com.apple.Passwords"},
    {"org.kde.keepassxc", "com.apple.Passwords"},
    {"org.gnome.seahorse.Application", "com.apple.keychainaccess"},
    {"seahorse", "com.apple.keychainaccess"},
    {"org.kde.kwalletmanager5", "com.apple.keychainaccess"},
    {"org.kde.kwalletmanager", "com.apple.keychainaccess"},
    {"kwalletmanager5", "com.apple.keychainaccess"},
    {"org.kde.kwalletmanager6", "com.apple.keychainaccess"},
}};

std::string_view withoutDesktopSuffix(std::string_view id) {
  constexpr std::string_view suffix = ".desktop";
  // An id made of the suffix alone stays whole, so a non-empty id never becomes empty.
  if (id.size() > suffix.size() && id.ends_with(suffix)) id.remove_suffix(suffix.size());
  return id;
}

// "com.bitwarden.desktop" is a whole id, so an id is compared as written and without the
// suffix.
bool sameID(std::string_view a, std::string_view b) {
  return a == b || withoutDesktopSuffix(a) == withoutDesktopSuffix(b);
}

}  // namespace

std::optional<std::string_view> excludedIDAlias(std::string_view bundleID) {
  for (const auto& [linuxID, listed] : aliases) {
    // Case counts, which is why "enpass" and "Enpass" each have a row. The view returned points at
    // a string literal, so it stays valid after the call.
    if (sameID(linuxID, bundleID)) return listed;
  }
  return std::nullopt;
}

bool isExcludedApplication(std::string_view bundleID, const std::vector<std::string>& excludedBundleIDs) {
  // An empty id would equal an empty entry in the list, so it is ruled out first.
  if (bundleID.empty()) return false;
  auto alias = excludedIDAlias(bundleID);
  return std::any_of(excludedBundleIDs.begin(), excludedBundleIDs.end(), [&](const std::string& listed) {
    // "seahorse.desktop" has the alias "com.apple.keychainaccess", so listing either excludes it.
    // Several applications share an alias: taking that one entry off the list lifts the exclusion
    // for all of them not listed by their own id.
    return sameID(listed, bundleID) || (alias && sameID(listed, *alias));
  });
}

}  // namespace vesk
