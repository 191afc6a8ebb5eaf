/*
 * Keeps one custom shortcut in GNOME's settings, which takes two pieces: three string keys stored
 * under `kOurPath`, and that path as an entry in a list shared with the user's other shortcuts.
 * Writing fills the keys and then lists the path; removing takes the path out and then resets the
 * keys; reading reports a shortcut only while its path is listed. No state is held between calls,
 * as each opens its settings anew. The shared list is changed by reading it whole, editing the
 * copy and writing it back, so the other entries keep their order.
 */
#include "platform/gio/gio_custom_keybindings.hpp"

#include <algorithm>
#include <vector>

#include "platform/gio/glib_ownership.hpp"

namespace vesk {

namespace {

constexpr const char* kListSchema = "org.gnome.settings-daemon.plugins.media-keys";
// Relocatable: this schema has no path of its own, so settings for it can only be made with a path
// given, here `kOurPath`.
constexpr const char* kBindingSchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* kListKey = "custom-keybindings";

// The settings of `schema` (at `path` for a relocatable one); nothing where the schema is
// not installed.
glib::Ptr<GSettings> settingsOf(const char* schema, const char* path) {
  const GioLibrary& g = gio();
  GSettingsSchemaSource* source = g.settingsSchemaSourceGetDefault();
  // The lookup has to come before `settingsNewFull`, which needs a schema that exists. `TRUE`
  // extends the search to the parent sources, so a schema from any of the system's data folders is
  // found.
  GSettingsSchema* found = source ? g.settingsSchemaSourceLookup(source, schema, TRUE) : nullptr;
  if (!found) return nullptr;
  // The null backend means the default one. The settings object takes its own reference to the
  // schema, so the one from the lookup is given back right after.
  glib::Ptr<GSettings> settings(g.settingsNewFull(found, nullptr, path));
  g.settingsSchemaUnref(found);
  return settings;
}

KeybindingError notInstalled() {
  return {"GNOME's keyboard shortcuts cannot be changed from here: its settings (" + std::string(kListSchema) +
          ") are not installed."};
}

KeybindingError readOnly() { return {"GNOME's keyboard shortcuts cannot be changed: the system has locked them."}; }

// Copies the strings out so that the array GLib allocated can be freed here; an empty list gives
// an empty vector.
std::vector<std::string> pathsOf(GSettings* list) {
  gchar** values = gio().settingsGetStrv(list, kListKey);
  std::vector<std::string> paths;
  for (gchar** at = values; at && *at; ++at) paths.emplace_back(*at);
  g_strfreev(values);
  return paths;
}

bool listsOurs(const std::vector<std::string>& paths) {
  return std::ranges::find(paths, GioCustomKeybindings::kOurPath) != paths.end();
}

// `values` only borrows the characters of `paths`, so `paths` must stay unchanged until the call
// returns. The null at the end marks the length; for an empty `paths` it is the sole element,
// which stores an empty list.
bool setPaths(GSettings* list, const std::vector<std::string>& paths) {
  std::vector<const gchar*> values;
  for (const std::string& path : paths) values.push_back(path.c_str());
  values.push_back(nullptr);
  return gio().settingsSetStrv(list, kListKey, values.data());
}

}  // namespace

// Keys can hold values while the path is not listed, so the list decides. A missing schema gives
// the same empty answer as a shortcut that is not set.
std::optional<CustomKeybinding> GioCustomKeybindings::ours() const {
  auto list = settingsOf(kListSchema, nullptr);
  if (!list || !listsOurs(pathsOf(list.get()))) return std::nullopt;
  auto binding = settingsOf(kBindingSchema, kOurPath);
  if (!binding) return std::nullopt;
  const GioLibrary& g = gio();
  return CustomKeybinding{glib::taken(g.settingsGetString(binding.get(), "name")),
                          glib::taken(g.settingsGetString(binding.get(), "command")),
                          glib::taken(g.settingsGetString(binding.get(), "binding"))};
}

std::optional<KeybindingError> GioCustomKeybindings::write(const CustomKeybinding& wanted) {
  auto list = settingsOf(kListSchema, nullptr);
  auto binding = settingsOf(kBindingSchema, kOurPath);
  if (!list || !binding) return notInstalled();
  const GioLibrary& g = gio();
  // Asked before anything is written, so that a locked list does not leave keys behind that no
  // entry points to. The name and command are not asked about here; a refusal of those shows in
  // the setters' results below.
  if (!g.settingsIsWritable(list.get(), kListKey) || !g.settingsIsWritable(binding.get(), "binding")) return readOnly();
  // The keys first, so that the settings daemon never sees ours listed half written.
  if (!g.settingsSetString(binding.get(), "name", wanted.name.c_str()) ||
      !g.settingsSetString(binding.get(), "command", wanted.command.c_str()) ||
      !g.settingsSetString(binding.get(), "binding", wanted.binding.c_str()))
    return readOnly();
  // An entry already there stays where it is, so repeated writes update the keys without adding a
  // duplicate. Otherwise ours goes last: a list of one foreign path becomes that path followed by
  // `kOurPath`.
  std::vector<std::string> paths = pathsOf(list.get());
  if (listsOurs(paths)) return std::nullopt;
  paths.emplace_back(kOurPath);
  if (!setPaths(list.get(), paths)) return readOnly();
  return std::nullopt;
}

std::optional<KeybindingError> GioCustomKeybindings::remove() {
  auto list = settingsOf(kListSchema, nullptr);
  auto binding = settingsOf(kBindingSchema, kOurPath);
  if (!list || !binding) return notInstalled();
  std::vector<std::string> paths = pathsOf(list.get());
  // The reverse of the order in `write`: the entry goes first, so the list never names keys that
  // are already reset. If the list cannot be written, the keys are left whole. With no entry to
  // erase, the list is not written at all and the removal still succeeds.
  if (std::erase(paths, std::string(kOurPath)) > 0 && !setPaths(list.get(), paths)) return readOnly();
  const GioLibrary& g = gio();
  for (const char* key : {"name", "command", "binding"}) g.settingsReset(binding.get(), key);
  return std::nullopt;
}

}  // namespace vesk
