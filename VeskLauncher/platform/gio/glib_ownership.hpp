#pragma once
// GLib's objects and strings held the C++ way. Include before anything of Qt: GLib's headers
// use names that Qt defines as macros.
#include "platform/gio/gio_library.hpp"

#include <memory>
#include <string>

namespace vesk::glib {

struct ObjectRelease {
  void operator()(gpointer object) const { gio().objectUnref(object); }
};
// A GObject this side holds one reference of.
template <class T>
using Ptr = std::unique_ptr<T, ObjectRelease>;

struct StringRelease {
  void operator()(gchar* text) const { g_free(text); }
};
// A string GLib handed over.
using String = std::unique_ptr<gchar, StringRelease>;

// A string GLib lends; empty for none.
inline std::string text(const char* value) { return value ? std::string(value) : std::string(); }
// A string GLib hands over, freed here; empty for none.
inline std::string taken(gchar* value) { return text(String(value).get()); }

}  // namespace vesk::glib
