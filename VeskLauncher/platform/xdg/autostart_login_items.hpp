#pragma once
// The login item as an XDG autostart entry: "<desktop-file id>.desktop" in
// ${XDG_CONFIG_HOME:-~/.config}/autostart, which counts as enabled while it exists and does
// not say Hidden=true. Enabling writes the entry atomically; disabling removes it. The
// folder is looked up on every call. Main thread only.
#include <filesystem>
#include <string>

#include "platform/login_items.hpp"

namespace vesk {

class AutostartLoginItems final : public LoginItems {
 public:
  // `desktopFileID` without ".desktop"; `program` is the path the entry starts.
  AutostartLoginItems(std::string desktopFileID, std::string program, std::string name);

  bool isEnabled() const override;
  std::optional<LoginItemError> enable() override;
  std::optional<LoginItemError> disable() override;

  std::filesystem::path entryPath() const;

 private:
  std::string desktopFileID_;
  std::string program_;
  std::string name_;
};

// The value of an Exec key that starts `program` with no arguments: quoted by the Desktop
// Entry rules when it holds a reserved character, "%" doubled, then escaped as a string
// value, so that the desktop runs exactly that path.
std::string desktopExecValue(const std::string& program);

}  // namespace vesk
