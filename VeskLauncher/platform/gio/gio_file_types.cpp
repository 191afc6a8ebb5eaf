// GIO is included without Qt: its headers use the word `signals`, which Qt defines.
#include "platform/gio/gio_file_types.hpp"

#include "platform/gio/glib_ownership.hpp"

namespace vesk {

namespace {

using glib::Ptr;

// The size check comes first because the subtraction would wrap around for a text shorter than the
// suffix. For "firefox.desktop" and ".desktop" the comparison starts at 15 - 8 = 7.
bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The names a GIcon stands for: a themed icon's names, or a file icon's path.
std::vector<std::string> namesOf(GIcon* icon) {
  // Stays empty for a null icon, as `isA` is false for null, and for icons of other kinds.
  std::vector<std::string> names;
  const GioLibrary& g = gio();
  if (g.isA(icon, g.themedIconGetType())) {
    for (const gchar* const* name = g.themedIconGetNames(reinterpret_cast<GThemedIcon*>(icon)); name && *name; ++name)
      names.emplace_back(*name);
  } else if (g.isA(icon, g.fileIconGetType())) {
    // The file belongs to the icon and is not released here, while the path is a new string that
    // is. The path is null for a file without a local one.
    glib::String path(g.fileGetPath(g.fileIconGetFile(reinterpret_cast<GFileIcon*>(icon))));
    if (path) names.emplace_back(path.get());
  }
  return names;
}

// Blocks on the file system and follows symbolic links. The error is not asked for, so a failure
// shows only as a null result.
Ptr<GFileInfo> query(const std::string& path, const char* attributes) {
  const GioLibrary& g = gio();
  Ptr<GFile> file(g.fileNewForPath(path.c_str()));
  return Ptr<GFileInfo>(g.fileQueryInfo(file.get(), attributes, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
}

}  // namespace

std::optional<std::string> GioFileTypes::typeDescription(const std::string& path) const {
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE);
  if (!info) return std::nullopt;
  // `type` belongs to `info`, which must therefore outlive its use below.
  const char* type = gio().fileInfoGetContentType(info.get());
  if (!type) return std::nullopt;
  glib::String description(gio().contentTypeGetDescription(type));
  if (!description) return std::nullopt;
  return std::string(description.get());
}

std::vector<std::string> GioFileTypes::iconNames(const std::string& path) const {
  // An application's entry shows the application's own icon; one that cannot be loaded or names no
  // icon falls through to the icon of its file type.
  if (endsWith(path, ".desktop")) {
    Ptr<GDesktopAppInfo> entry(gio().desktopAppInfoNewFromFilename(path.c_str()));
    if (entry) {
      auto names = namesOf(gio().appInfoGetIcon(reinterpret_cast<GAppInfo*>(entry.get())));
      if (!names.empty()) return names;
    }
  }
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_ICON);
  if (!info) return {};
  return namesOf(gio().fileInfoGetIcon(info.get()));
}

std::string GioFileTypes::displayName(const std::string& path) const {
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME);
  if (info) {
    if (const char* name = gio().fileInfoGetDisplayName(info.get())) return name;
  }
  // Reached when the file cannot be queried, for example because it does not exist: the name then
  // comes from the path's text alone, "/tmp/a.txt" giving "a.txt", converted to displayable UTF-8.
  glib::String name(g_filename_display_basename(path.c_str()));
  return name ? std::string(name.get()) : path;
}

}  // namespace vesk
