#include "app_dbus/desktop_session.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "support/desktop_entries.hpp"
#include "support/event_loop.hpp"

namespace vesk::testing {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<DesktopSession> session;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace

void DesktopSession::create() {
  session = std::make_unique<DesktopSession>();
  std::string pattern = (fs::temp_directory_path() / "vesk-desktop-XXXXXX").string();
  session->root = ::mkdtemp(pattern.data());
  const fs::path& root = session->root;
  session->applications = root / "data/applications";
  session->trashFiles = root / "data-home/Trash/files";

  // Writes the argument count and each argument, NUL-terminated, then renames the marker
  // into place so that a reader never sees half of it.
  fs::path recorder = root / "bin/record-arguments";
  write(recorder,
        "#!/bin/sh\nmarker=\"$1\"; shift\n"
        "{ printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$marker.part\" && "
        "mv \"$marker.part\" \"$marker\"\n");
  fs::permissions(recorder, fs::perms::owner_all);
  fs::create_directories(root / "markers");
  std::string exec = "Exec=" + recorder.string() + " " + (root / "markers").string() + "/";
  writeDesktopEntry(
      session->applications / "vesk-default.desktop",
      "Name=Default Viewer\n" + exec + "default %f\nMimeType=text/plain;application/octet-stream;inode/directory;\n");
  writeDesktopEntry(session->applications / "vesk-chosen.desktop",
                    "Name=Chosen Editor\n" + exec + "chosen %f\nMimeType=text/plain;\n");
  writeDesktopEntry(session->applications / "vesk-pane.desktop",
                    "Name=Network\n" + exec + "pane\nCategories=Settings;\nNoDisplay=true\n");
  // What update-desktop-database writes for these entries: GIO reads types from it.
  write(session->applications / "mimeinfo.cache",
        "[MIME "
        "Cache]\ntext/plain=vesk-default.desktop;vesk-chosen.desktop;\napplication/octet-stream=vesk-default.desktop;\n"
        "inode/directory=vesk-default.desktop;\n");
  write(root / "config/mimeapps.list",
        "[Default Applications]\ntext/plain=vesk-default.desktop\napplication/octet-stream=vesk-default.desktop\n"
        "inode/directory=vesk-default.desktop\n");
  fs::create_directories(root / "data-home");
  fs::create_directories(root / "config-dirs");

  // A MIME database of this desktop's own for the types the tests open, in place of the
  // machine's /usr/share, whose image viewers and browsers would otherwise be started.
  write(root / "data/mime/globs2", "50:text/plain:*.txt\n50:image/png:*.png\n");
  ::setenv("XDG_DATA_DIRS", (root / "data").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (root / "data-home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_CONFIG_DIRS", (root / "config-dirs").c_str(), 1);
  // GSettings in a key file under this desktop's config folder, never the machine's dconf,
  // with the machine's schemas (XDG_DATA_DIRS above no longer leads to them).
  ::setenv("GSETTINGS_BACKEND", "keyfile", 1);
  ::setenv("GSETTINGS_SCHEMA_DIR", "/usr/share/glib-2.0/schemas", 1);
  // GIO's own files only, never the machine's gvfs, whose Trash would list the machine's drives:
  // the desktop of a machine without gvfs.
  ::setenv("GIO_USE_VFS", "local", 1);
}

const DesktopSession& DesktopSession::get() { return *session; }

bool DesktopSession::markerExists(const std::string& marker) const {
  return runUntil([&] { return fs::exists(root / "markers" / marker); }, 5000);
}

std::optional<std::vector<std::string>> DesktopSession::takeArguments(const std::string& marker) const {
  if (!markerExists(marker)) return std::nullopt;
  fs::path file = root / "markers" / marker;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  fs::remove(file);
  std::vector<std::string> fields;
  std::string field;
  for (char c : bytes.str()) {
    if (c == '\0') fields.push_back(std::exchange(field, {}));
    else field.push_back(c);
  }
  if (fields.empty() || std::to_string(fields.size() - 1) != fields[0]) return std::nullopt;
  fields.erase(fields.begin());
  return fields;
}

}  // namespace vesk::testing
