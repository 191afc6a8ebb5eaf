// GLib first: its headers use names that Qt defines as macros.
#include "platform/gio/glib_ownership.hpp"

#include "platform/xdg/xdg_app_catalog.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "foundation/data_folder.hpp"
#include "platform/desktop_entry.hpp"
#include "search/search_settings.hpp"

namespace vesk {

namespace {

constexpr std::string_view kSuffix = ".desktop";

struct KeyFileRelease {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

// The entry at `file` when it is an application entry that is not hidden.
std::optional<CatalogApplication> readApplication(const std::filesystem::path& file) {
  std::unique_ptr<GKeyFile, KeyFileRelease> keys(g_key_file_new());
  if (!g_key_file_load_from_file(keys.get(), file.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
  const char* group = G_KEY_FILE_DESKTOP_GROUP;
  if (glib::taken(g_key_file_get_string(keys.get(), group, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr)) !=
      G_KEY_FILE_DESKTOP_TYPE_APPLICATION) {
    return std::nullopt;
  }
  if (g_key_file_get_boolean(keys.get(), group, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr)) return std::nullopt;
  CatalogApplication app;
  app.name =
      glib::taken(g_key_file_get_locale_string(keys.get(), group, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr));
  app.icon =
      glib::taken(g_key_file_get_locale_string(keys.get(), group, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr, nullptr));
  app.file = file;
  return app;
}

// The file of desktop-file id `name` below `folder`: the name itself, or a folder named
// after the part before one of its hyphens holding the rest. Never "." or "..".
std::optional<std::filesystem::path> findEntry(const std::filesystem::path& folder, std::string_view name) {
  std::error_code error;
  const auto direct = folder / name;
  if (std::filesystem::is_regular_file(direct, error)) return direct;
  for (std::size_t dash = name.find('-'); dash != std::string_view::npos; dash = name.find('-', dash + 1)) {
    const std::string_view prefix = name.substr(0, dash);
    if (prefix.empty() || prefix == "." || prefix == "..") continue;
    if (!std::filesystem::is_directory(folder / prefix, error)) continue;
    if (auto found = findEntry(folder / prefix, name.substr(dash + 1))) return found;
  }
  return std::nullopt;
}

// `file` relative to `folder` when it lies below it.
std::optional<std::filesystem::path> below(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto relative = file.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == ".." || relative == ".") return std::nullopt;
  return relative;
}

}  // namespace

std::vector<std::filesystem::path> xdgApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  for (const auto& folder :
       SearchSettings::xdgApplicationFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"))) {
    folders.emplace_back(std::filesystem::path(Paths::expandingTilde(folder)).lexically_normal());
  }
  return folders;
}

std::optional<CatalogApplication> XdgAppCatalog::application(const std::string& bundleID) const {
  // An id comes from the settings file: it names one entry, never a path of its own.
  if (bundleID.empty() || bundleID.find('/') != std::string::npos || bundleID.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const std::string name = desktopFileName(bundleID);
  for (const auto& folder : xdgApplicationFolders()) {
    if (auto file = findEntry(folder, name)) return readApplication(*file);
  }
  return std::nullopt;
}

std::optional<std::string> XdgAppCatalog::bundleIDOfFile(const std::filesystem::path& file) const {
  const auto chosen = std::filesystem::absolute(file).lexically_normal();
  if (!chosen.filename().string().ends_with(kSuffix) || !readApplication(chosen)) return std::nullopt;
  std::error_code resolveError;
  const auto resolved = std::filesystem::weakly_canonical(chosen, resolveError);
  for (const auto& folder : xdgApplicationFolders()) {
    auto relative = below(chosen, folder);
    // A folder reached through a link names the file either way.
    if (!relative && !resolveError) {
      std::error_code folderError;
      const auto realFolder = std::filesystem::weakly_canonical(folder, folderError);
      if (!folderError) relative = below(resolved, realFolder);
    }
    if (!relative) continue;
    std::string id = relative->generic_string();
    for (char& c : id) {
      if (c == '/') c = '-';
    }
    return bundleIDOf(id);
  }
  return std::nullopt;
}

std::optional<std::string> XdgAppCatalog::defaultApplication(const std::string& contentType) const {
  glib::Ptr<GAppInfo> app(gio().appInfoGetDefaultForType(contentType.c_str(), FALSE));
  const char* id = app ? gio().appInfoGetId(app.get()) : nullptr;
  if (!id) return std::nullopt;
  std::string_view name(id);
  if (name.ends_with(kSuffix)) name.remove_suffix(kSuffix.size());
  return std::string(name);
}

}  // namespace vesk
