#pragma once
// Folder navigation as the launcher offers it: a typed text beginning with "/" or "~" names a
// folder and a filter (see QueryParser), listed as rows, and the section that shows them.
// Main thread only, as the engine that holds it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/launcher_results.hpp"
#include "search/navigation_query.hpp"

namespace vesk {

class FolderSource {
 public:
  FolderSource();

  // The home folder navigation starts from; kept without a trailing "/".
  const std::string& home() const { return home_; }
  void setHome(std::string_view home);

  struct Listing {
    NavigationQuery folder;
    std::vector<RankedResult> rows;  // with an empty filter, the folder's own row first
  };
  // The folder `typed` names, listed; nothing when it names none.
  std::optional<Listing> list(std::string_view typed, bool showHidden) const;
  // The launcher's section: the rows without the folder's own, or one saying why none.
  ResultSection section(const NavigationQuery& folder, std::vector<RankedResult> rows) const;

 private:
  std::string home_;
};

}  // namespace vesk
