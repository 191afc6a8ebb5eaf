#pragma once
// The login item as an XDG autostart entry: "<desktop-file id>.desktop" in
// ${XDG_CONFIG_HOME:-~/.config}/autostart, which counts as enabled while it exists and does
// not say Hidden=true. Enabling writes the entry atomically; disabling removes it. An entry
// written under an id the application had before counts too, and is replaced or removed with
// the change. The folder is looked up on every call. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/login_items.hpp"

namespace vesk {

class AutostartLoginItems final : public LoginItems {
 public:
  struct Entry {
    std::string desktopFileID;  // without ".desktop"
    std::string program;        // the path the entry starts
    std::string name;
    std::string icon;  // an icon name of the theme
    std::vector<std::string> earlierIDs;
  };

  explicit AutostartLoginItems(Entry entry);

  bool isEnabled() const override;
  std::optional<LoginItemError> enable() override;
  std::optional<LoginItemError> disable() override;

  std::filesystem::path entryPath() const;

 private:
  std::filesystem::path entryPath(const std::string& desktopFileID) const;
  std::optional<LoginItemError> removeEarlierEntries() const;

  Entry entry_;
};

// The value of an Exec key that starts `program` with no arguments: quoted by the Desktop
// Entry rules when it holds a reserved character, "%" doubled, then escaped as a string
// value, so that the desktop runs exactly that path.
std::string desktopExecValue(const std::string& program);

}  // namespace vesk
