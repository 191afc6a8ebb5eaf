#pragma once
// What the rows that point at a path share: applications, folders and files list the same
// first actions and answer Ctrl+Y and Ctrl+I; folders and files share a handler's base.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/chrome/detail_content.hpp"
#include "launcher/chrome/launcher_action.hpp"
#include "launcher/kinds/kind_handler.hpp"
#include "search/search_item.hpp"

namespace vesk::launcher {

// Open, Show in Folder, Preview, Copy Path, Copy Name and Properties; nothing without a path.
std::vector<LauncherAction> pathActions(const SearchItem& item, KindContext& context);
// Ctrl+Y previews the item's path; Ctrl+I hides the panel and shows its properties.
bool pathKeyEquivalent(KindKey key, const SearchItem& item, KindContext& context);
// "~/Documents" for "/home/ann/Documents/a.txt".
std::string shortenedParent(const std::string& path);

// Folders and files: described, opened, performed and listed alike. A folder or file opens
// in its default application; in the Find mode, or with Ctrl or Alt, its folder opens with
// it selected. Nothing happens without a path.
class FileSystemKind : public KindHandler {
 public:
  DetailContent detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                       const ItemDescriber& describer) const override;
  void open(const SearchItem& item, ItemActions& desktop) const override;
  void activate(const Row& row, int modifier, KindContext& context) const override;
  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override;
};

}  // namespace vesk::launcher
