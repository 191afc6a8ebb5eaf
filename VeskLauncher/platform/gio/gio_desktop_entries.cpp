// GLib before anything of Qt: its headers use names that Qt defines as macros.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "platform/gio/gio_desktop_entries.hpp"

#include "platform/desktop_entry.hpp"
#include "platform/gio/glib_ownership.hpp"

namespace vesk {

GioDesktopEntries::~GioDesktopEntries() {
  if (!monitor_) return;
  g_signal_handler_disconnect(monitor_, handler_);
  g_object_unref(monitor_);
}

void GioDesktopEntries::changed(void*, void* self) { static_cast<GioDesktopEntries*>(self)->stale_ = true; }

const std::vector<InstalledApplication>& GioDesktopEntries::entries() {
  // GIO is loaded on the first question, not at start: most of it is never needed before.
  if (!monitor_) {
    monitor_ = g_app_info_monitor_get();
    handler_ = g_signal_connect(monitor_, "changed", G_CALLBACK(&GioDesktopEntries::changed), this);
  }
  if (!stale_) return entries_;
  stale_ = false;
  entries_.clear();
  GList* all = g_app_info_get_all();
  for (GList* item = all; item; item = item->next) {
    auto* info = static_cast<GAppInfo*>(item->data);
    if (!G_IS_DESKTOP_APP_INFO(info)) continue;
    std::string id = bundleIDOf(glib::text(g_app_info_get_id(info)));
    entries_.push_back(
        InstalledApplication{id, glib::text(g_desktop_app_info_get_startup_wm_class(G_DESKTOP_APP_INFO(info))),
                             glib::text(g_app_info_get_name(info))});
  }
  g_list_free_full(all, g_object_unref);
  return entries_;
}

}  // namespace vesk
