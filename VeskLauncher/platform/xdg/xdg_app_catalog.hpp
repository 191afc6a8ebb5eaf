#pragma once
// The installed applications as the Desktop Entry rules find them: the entry of an id is the
// first one found in ${XDG_DATA_HOME:-~/.local/share}/applications, then in the
// applications folder of each ${XDG_DATA_DIRS:-/usr/local/share:/usr/share} entry, where
// "a-b.desktop" may also be "a/b.desktop". The folders are worked out on every call. Any
// thread.
#include <vector>

#include "platform/app_catalog.hpp"

namespace vesk {

// The application folders in the order their entries win; relative paths in the
// variables are ignored, as the base-directory rules say.
std::vector<std::filesystem::path> xdgApplicationFolders();

class XdgAppCatalog final : public AppCatalog {
 public:
  // An entry that is no application, or that says Hidden=true (the user deleted it), hides
  // the entries of the same id further down the folder list.
  std::optional<CatalogApplication> application(const std::string& bundleID) const override;
  std::optional<std::string> bundleIDOfFile(const std::filesystem::path& file) const override;
  // As GIO reads the mimeapps.list files.
  std::optional<std::string> defaultApplication(const std::string& contentType) const override;
};

}  // namespace vesk
