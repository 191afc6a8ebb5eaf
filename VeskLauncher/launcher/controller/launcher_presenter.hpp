#pragma once
// What the panel shows for the launcher's session: an answer's lines and result count, the
// footer's message and key hints, the mode chip, the field's placeholder, and which file
// the detail pane asks a thumbnail for. Free functions over plain values; main thread (the
// thumbnail check reads the file system).
#include <optional>
#include <string>
#include <vector>

#include "launcher/controller/footer_content.hpp"
#include "launcher/controller/launcher_session.hpp"
#include "launcher/controller/mode_chip_content.hpp"
#include "search/launcher_results.hpp"

namespace vesk::launcher {

struct ResultLines {
  std::vector<ListRow> lines;      // each section's title, then its results
  std::optional<std::string> count;  // "3 results"; nothing hides the count
};

ResultLines resultLines(const LauncherResults& results);

// Nothing when the footer stays as it is (no answer shown yet).
std::optional<FooterContent> footerFor(const LauncherSession& session, bool clipboardHistoryEnabled);
std::optional<ModeChipContent> chipFor(const LauncherSession& session);
std::string placeholderFor(const LauncherSession& session);

// The file whose thumbnail the detail pane shows for `item`: a file result's path when it
// names a file that is no folder (and no application bundle).
std::optional<std::string> thumbnailPath(const SearchItem& item);

}  // namespace vesk::launcher
