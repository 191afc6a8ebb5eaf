// GIO is included without Qt: its headers use the word `signals`, which Qt defines.
#include "platform/gio/gio_file_types.hpp"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/gio/glib_ownership.hpp"

namespace vesk {

namespace {

using glib::Ptr;

bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The names a GIcon stands for: a themed icon's names, or a file icon's path.
std::vector<std::string> namesOf(GIcon* icon) {
  std::vector<std::string> names;
  if (!icon) return names;
  if (G_IS_THEMED_ICON(icon)) {
    for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name)
      names.emplace_back(*name);
  } else if (G_IS_FILE_ICON(icon)) {
    glib::String path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
    if (path) names.emplace_back(path.get());
  }
  return names;
}

Ptr<GFileInfo> query(const std::string& path, const char* attributes) {
  Ptr<GFile> file(g_file_new_for_path(path.c_str()));
  return Ptr<GFileInfo>(g_file_query_info(file.get(), attributes, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
}

}  // namespace

std::optional<std::string> GioFileTypes::typeDescription(const std::string& path) const {
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE);
  if (!info) return std::nullopt;
  const char* type = g_file_info_get_content_type(info.get());
  if (!type) return std::nullopt;
  glib::String description(g_content_type_get_description(type));
  if (!description) return std::nullopt;
  return std::string(description.get());
}

std::vector<std::string> GioFileTypes::iconNames(const std::string& path) const {
  if (endsWith(path, ".desktop")) {
    Ptr<GDesktopAppInfo> entry(g_desktop_app_info_new_from_filename(path.c_str()));
    if (entry) {
      auto names = namesOf(g_app_info_get_icon(G_APP_INFO(entry.get())));
      if (!names.empty()) return names;
    }
  }
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_FAST_CONTENT_TYPE "," G_FILE_ATTRIBUTE_STANDARD_ICON);
  if (!info) return {};
  return namesOf(g_file_info_get_icon(info.get()));
}

std::string GioFileTypes::displayName(const std::string& path) const {
  auto info = query(path, G_FILE_ATTRIBUTE_STANDARD_DISPLAY_NAME);
  if (info) {
    if (const char* name = g_file_info_get_display_name(info.get())) return name;
  }
  glib::String name(g_filename_display_basename(path.c_str()));
  return name ? std::string(name.get()) : path;
}

}  // namespace vesk
