#pragma once
// The desktop the D-Bus tests run in: a private session bus (the program restarts itself
// on one) and XDG folders of its own, made before anything reads them,
// holding applications whose Exec records its arguments in a marker file and no others: not
// the machine's viewers, browsers or MIME database.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/workspace.hpp"

namespace vesk::testing {

class DesktopSession {
 public:
  // Made once by main() before the application object exists.
  static void create();
  static const DesktopSession& get();

  std::filesystem::path root;
  std::filesystem::path applications;  // the only application folder of this desktop
  std::filesystem::path trashFiles;    // where GIO's Trash keeps trashed files

  // The arguments an application wrote to its marker ("default" for the default
  // application, "chosen" and "pane" for the others) once it ran, waiting up to 5 s;
  // the marker is removed after reading.
  std::optional<std::vector<std::string>> takeArguments(const std::string& marker) const;
  // Whether the marker appears within `milliseconds`, without removing it.
  bool markerExists(const std::string& marker) const;
};

}  // namespace vesk::testing

namespace vesk {
// Failures show their message in test output.
inline void PrintTo(const OpenFailure& failure, std::ostream* out) { *out << failure.message; }
}  // namespace vesk
