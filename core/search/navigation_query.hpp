#pragma once
// A typed folder path ("~/Documents/rep") split into the folder to list, the filter for its
// entries and the folder part as the user typed it.
#include <optional>
#include <string>

namespace vesk {

struct NavigationQuery {
  // Absolute and normalised: "/" + the non-empty components of the expanded folder part,
  // joined by "/"; ends in "/" only for the root. "." and ".." stay as typed.
  std::string directory;
  // What follows the last "/" of the typed text; may be empty.
  std::string filter;
  // The typed text up to and including its last "/", a leading "~" kept ("~/" for "~").
  std::string typedDirectory;

  // The text that shows the folder above, or nothing at the root.
  std::optional<std::string> parentQuery() const;

  bool operator==(const NavigationQuery&) const = default;
};

}  // namespace vesk
