// GIO first: its headers use names that Qt defines as macros.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "foundation/path_text.hpp"
#include "platform/desktop_entry.hpp"
#include "platform/gio/glib_ownership.hpp"

namespace vesk {
namespace {

// Empty parts are dropped, so "Audio;;Video;" gives Audio and Video, and an empty list gives
// nothing.
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) out.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const std::string& path) {
  glib::Ptr<GDesktopAppInfo> info(g_desktop_app_info_new_from_filename(path.c_str()));
  // An entry that fails to load or is marked Hidden counts as absent; NoDisplay and the desktop
  // check are merely recorded below for the caller to weigh.
  if (!info || g_desktop_app_info_get_is_hidden(info.get())) return std::nullopt;
  // A cast of the same object without a new reference, so info must outlive it.
  GAppInfo* app = G_APP_INFO(info.get());
  DesktopEntry entry;
  entry.path = path;
  entry.name = glib::text(g_app_info_get_name(app));
  // This getter returns a newly allocated string, unlike the neighbouring ones, whose strings
  // belong to info.
  entry.untranslatedName = glib::taken(g_desktop_app_info_get_string(info.get(), "Name"));
  entry.genericName = glib::text(g_desktop_app_info_get_generic_name(info.get()));
  entry.program = path::lastPathComponent(glib::text(g_app_info_get_executable(app)));
  if (const char* const* keywords = g_desktop_app_info_get_keywords(info.get())) {
    for (; *keywords; ++keywords) entry.keywords.emplace_back(*keywords);
  }
  entry.categories = splitList(glib::text(g_desktop_app_info_get_categories(info.get())));
  entry.noDisplay = g_desktop_app_info_get_nodisplay(info.get());
  // With nullptr GIO judges by XDG_CURRENT_DESKTOP.
  entry.shownInThisDesktop = g_desktop_app_info_get_show_in(info.get(), nullptr);
  return entry;
}

}  // namespace vesk
