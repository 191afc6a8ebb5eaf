// GLib before anything of Qt: its headers use names that Qt defines as macros.
#include "platform/gio/gio_library.hpp"

#include "platform/gio/gio_desktop_entries.hpp"

#include "platform/desktop_entry.hpp"
#include "platform/gio/glib_ownership.hpp"

namespace vesk {

// The handler carries `this`, so it must be disconnected before the object goes: the monitor is
// shared and can outlive our reference. It is null if `entries()` was never called.
GioDesktopEntries::~GioDesktopEntries() {
  if (!monitor_) return;
  gio().signalHandlerDisconnect(monitor_, handler_);
  gio().objectUnref(monitor_);
}

// Only marks the list; the next `entries()` call rereads it, so a burst of changes costs one
// reread.
void GioDesktopEntries::changed(void*, void* self) { static_cast<GioDesktopEntries*>(self)->stale_ = true; }

const std::vector<InstalledApplication>& GioDesktopEntries::entries() {
  const GioLibrary& g = gio();
  // Connected before the first read, so that no later change goes unnoticed.
  if (!monitor_) {
    monitor_ = g.appInfoMonitorGet();
    handler_ = g.signalConnectData(monitor_, "changed", G_CALLBACK(&GioDesktopEntries::changed), this, nullptr,
                                   GConnectFlags{});
  }
  if (!stale_) return entries_;
  stale_ = false;
  // Callers hold a reference to this same vector, so a reread invalidates their iterators and
  // element pointers.
  entries_.clear();
  GList* all = g.appInfoGetAll();
  for (GList* item = all; item; item = item->next) {
    auto* info = static_cast<GAppInfo*>(item->data);
    if (!g.isA(info, g.desktopAppInfoGetType())) continue;
    auto* desktopInfo = reinterpret_cast<GDesktopAppInfo*>(info);
    std::string id = bundleIDOf(glib::text(g.appInfoGetId(info)));
    entries_.push_back(InstalledApplication{
        id, glib::text(g.desktopAppInfoGetStartupWmClass(desktopInfo)), glib::text(g.appInfoGetName(info)),
        isTerminalCategoryList(glib::text(g.desktopAppInfoGetCategories(desktopInfo)))});
  }
  // Frees the list together with the reference held on each item, including the skipped ones.
  g_list_free_full(all, g.objectUnref);
  return entries_;
}

}  // namespace vesk
