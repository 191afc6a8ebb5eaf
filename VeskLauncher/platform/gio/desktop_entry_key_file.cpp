// Desktop entries read with GLib's key-file reader. GIO's application info would read them as
// well, but its first use brings most of GIO into memory, and the application scan runs at
// every start; these are the keys the launcher needs, checked by the rules GIO applies.
// GLib first: its headers use names that Qt defines as macros.
#include <glib.h>

#include "platform/desktop_entry.hpp"

#include <algorithm>
#include <memory>

#include "foundation/path_text.hpp"
#include "platform/gio/glib_ownership.hpp"

namespace vesk {
namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

struct KeyFileRelease {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileRelease>;

struct ListRelease {
  void operator()(gchar** list) const { g_strfreev(list); }
};
using List = std::unique_ptr<gchar*, ListRelease>;

std::vector<std::string> strings(const List& list) {
  std::vector<std::string> out;
  if (list) {
    for (gchar** item = list.get(); *item; ++item) out.emplace_back(*item);
  }
  return out;
}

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

bool isInstalled(const char* program) { return glib::String(g_find_program_in_path(program)) != nullptr; }

// An application entry whose programs are installed: the file opens with the desktop entry
// group, is of type Application, and TryExec and the program of Exec are found.
bool isRunnableApplication(GKeyFile* keys) {
  if (glib::taken(g_key_file_get_start_group(keys)) != kGroup) return false;
  if (glib::taken(g_key_file_get_string(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_TYPE, nullptr)) !=
      G_KEY_FILE_DESKTOP_TYPE_APPLICATION) {
    return false;
  }
  const std::string tryExec =
      glib::taken(g_key_file_get_string(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_TRY_EXEC, nullptr));
  if (!tryExec.empty() && !isInstalled(tryExec.c_str())) return false;
  const std::string exec = glib::taken(g_key_file_get_string(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr));
  if (!exec.empty()) {
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(exec.c_str(), nullptr, &argv, nullptr)) return false;
    const List words(argv);
    if (!isInstalled(words.get()[0])) return false;
  }
  return true;
}

// The program Exec names: its first word as written, up to the first space.
std::string programOf(const std::string& exec) {
  const std::size_t start = exec.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return exec.substr(start, exec.find(' ', start) - start);
}

// OnlyShowIn and NotShowIn against the desktops XDG_CURRENT_DESKTOP names, in its order: the
// first desktop either list names decides; with none named, an entry shows unless it has an
// OnlyShowIn.
bool shownInThisDesktop(GKeyFile* keys) {
  const List only(g_key_file_get_string_list(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_ONLY_SHOW_IN, nullptr, nullptr));
  const List hidden(g_key_file_get_string_list(keys, kGroup, G_KEY_FILE_DESKTOP_KEY_NOT_SHOW_IN, nullptr, nullptr));
  const std::vector<std::string> shownIn = strings(only);
  const std::vector<std::string> hiddenIn = strings(hidden);
  const char* current = g_getenv("XDG_CURRENT_DESKTOP");
  const std::string desktops = current ? current : "";
  std::size_t start = 0;
  while (start <= desktops.size() && !desktops.empty()) {
    std::size_t end = desktops.find(':', start);
    if (end == std::string::npos) end = desktops.size();
    const std::string desktop = desktops.substr(start, end - start);
    if (std::find(shownIn.begin(), shownIn.end(), desktop) != shownIn.end()) return true;
    if (std::find(hiddenIn.begin(), hiddenIn.end(), desktop) != hiddenIn.end()) return false;
    start = end + 1;
  }
  return only == nullptr;
}

}  // namespace

std::optional<DesktopEntry> readDesktopEntry(const std::string& path) {
  KeyFile keys(g_key_file_new());
  if (!g_key_file_load_from_file(keys.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) return std::nullopt;
  if (!isRunnableApplication(keys.get())) return std::nullopt;
  if (g_key_file_get_boolean(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_HIDDEN, nullptr)) return std::nullopt;
  DesktopEntry entry;
  entry.path = path;
  const glib::String name(
      g_key_file_get_locale_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr));
  entry.name = name ? name.get() : "Unnamed";
  entry.untranslatedName = glib::taken(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr));
  entry.genericName = glib::taken(
      g_key_file_get_locale_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_GENERIC_NAME, nullptr, nullptr));
  entry.program = path::lastPathComponent(
      programOf(glib::taken(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr))));
  entry.keywords =
      strings(List(g_key_file_get_locale_string_list(keys.get(), kGroup, "Keywords", nullptr, nullptr, nullptr)));
  entry.categories =
      splitList(glib::taken(g_key_file_get_string(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_CATEGORIES, nullptr)));
  entry.noDisplay = g_key_file_get_boolean(keys.get(), kGroup, G_KEY_FILE_DESKTOP_KEY_NO_DISPLAY, nullptr);
  entry.shownInThisDesktop = shownInThisDesktop(keys.get());
  return entry;
}

}  // namespace vesk
