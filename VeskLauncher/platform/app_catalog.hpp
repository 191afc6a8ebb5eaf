#pragma once
// The installed applications, looked up one at a time by bundle id (the desktop-file id
// without ".desktop"), the bundle id of a desktop entry the user picked, and the user's
// default applications. Nothing is
// cached, so an application installed or removed meanwhile is seen at the next look-up.
// Plain file work: any thread. The application reads the XDG application folders
// (XdgAppCatalog); tests use MemoryAppCatalog.
#include <filesystem>
#include <optional>
#include <string>

namespace vesk {

struct CatalogApplication {
  std::string name;            // Name= in the user's language
  std::string icon;            // Icon=: an icon-theme name or an absolute image path; may be empty
  std::filesystem::path file;  // the desktop entry

  bool operator==(const CatalogApplication&) const = default;
};

class AppCatalog {
 public:
  virtual ~AppCatalog() = default;
  // Nothing when no application entry has that id.
  virtual std::optional<CatalogApplication> application(const std::string& bundleID) const = 0;
  // The bundle id of a desktop entry file; nothing when it is no application entry or lies
  // outside every application folder.
  virtual std::optional<std::string> bundleIDOfFile(const std::filesystem::path& file) const = 0;
  // The bundle id of the user's default application for a content type or a URL scheme's
  // handler type ("inode/directory", "x-scheme-handler/https"); nothing when none is set.
  virtual std::optional<std::string> defaultApplication(const std::string& contentType) const = 0;
};

}  // namespace vesk
