/*
 * Turns start at login on and off through a desktop entry in the user's autostart folder. The
 * state is not cached: isEnabled() reads the files each time. An entry can also exist under
 * earlier IDs, which count as enabled and which both enable() and disable() remove once their own
 * step has succeeded. Errors come back as a message for the caller, and an empty result means
 * success.
 */
#include "platform/xdg/autostart_login_items.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "foundation/json_file_store.hpp"

namespace vesk {

namespace {

std::filesystem::path configHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // An unset, empty or relative value is passed over in favour of .config under HOME.
  if (config && *config == '/') return config;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : "") / ".config";
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  // Some character is known to remain here, so the last one is found too: in "\ta b " they are at
  // 1 and 3, giving three characters. The \r covers files with CRLF line ends.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Hidden=true in the [Desktop Entry] group.
bool saysHidden(std::ifstream& file) {
  bool inMainGroup = false;
  std::string line;
  while (std::getline(file, line)) {
    line = trimmed(line);
    if (line.starts_with('[')) {
      // Any other group header ends the main group, so a Hidden key in an action's group has no
      // effect.
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    const auto equals = line.find('=');
    // The first Hidden key decides. Spaces around the equals sign are accepted, while a line
    // commented out with # has a different key and does not match.
    if (inMainGroup && equals != std::string::npos && trimmed(line.substr(0, equals)) == "Hidden") {
      return trimmed(line.substr(equals + 1)) == "true";
    }
  }
  return false;
}

// A string value: newlines and the other characters the format escapes.
std::string escapedString(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

// Escapes in three layers whose order matters: percent signs, then quotes for the argument, then
// the escapes of a string value. The path /opt/a b$ becomes "/opt/a b\$" when quoted and "/opt/a
// b\\$" in the file; a reader undoes the layers in reverse.
std::string desktopExecValue(const std::string& program) {
  constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
  constexpr std::string_view escapedInQuotes = "\"`$\\";
  std::string argument;
  for (char c : program) {
    // A single percent sign would start a field code in an Exec line.
    if (c == '%') argument += "%%";
    else argument += c;
  }
  if (argument.find_first_of(reserved) != std::string::npos) {
    std::string quoted = "\"";
    for (char c : argument) {
      if (escapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
      quoted += c;
    }
    argument = quoted + "\"";
  }
  return escapedString(argument);
}

AutostartLoginItems::AutostartLoginItems(Entry entry) : entry_(std::move(entry)) {}

std::filesystem::path AutostartLoginItems::entryPath() const { return entryPath(entry_.desktopFileID); }

std::filesystem::path AutostartLoginItems::entryPath(const std::string& desktopFileID) const {
  return configHome() / "autostart" / (desktopFileID + ".desktop");
}

bool AutostartLoginItems::isEnabled() const {
  const auto enabled = [](const std::filesystem::path& path) {
    std::ifstream file(path);
    // A file that is missing or cannot be opened counts as not enabled.
    return file.is_open() && !saysHidden(file);
  };
  if (enabled(entryPath())) return true;
  for (const auto& id : entry_.earlierIDs) {
    if (enabled(entryPath(id))) return true;
  }
  return false;
}

std::optional<LoginItemError> AutostartLoginItems::enable() {
  const auto path = entryPath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    return LoginItemError{"The folder " + path.parent_path().string() + " could not be made: " + error.message() + "."};
  }
  const std::string entry = "[Desktop Entry]\nType=Application\nName=" + escapedString(entry_.name) +
                            "\nExec=" + desktopExecValue(entry_.program) + "\nIcon=" + escapedString(entry_.icon) +
                            "\nX-GNOME-Autostart-enabled=true\n";
  // The new entry is written before the earlier ones go, so a failed write leaves those in place.
  // It replaces the whole file, and with it any Hidden=true.
  if (auto failure = store_detail::writeAtomically(path, entry)) return LoginItemError{failure->message + "."};
  return removeEarlierEntries();
}

std::optional<LoginItemError> AutostartLoginItems::disable() {
  const auto path = entryPath();
  std::error_code error;
  // A file that does not exist is not an error here, so disabling twice succeeds.
  std::filesystem::remove(path, error);
  if (error) return LoginItemError{"Could not remove " + path.string() + ": " + error.message() + "."};
  return removeEarlierEntries();
}

std::optional<LoginItemError> AutostartLoginItems::removeEarlierEntries() const {
  for (const auto& id : entry_.earlierIDs) {
    const auto path = entryPath(id);
    std::error_code error;
    std::filesystem::remove(path, error);
    // Stops at the first failure and leaves the remaining IDs; a repeated call passes over those
    // already gone.
    if (error) return LoginItemError{"Could not remove " + path.string() + ": " + error.message() + "."};
  }
  return std::nullopt;
}

}  // namespace vesk
