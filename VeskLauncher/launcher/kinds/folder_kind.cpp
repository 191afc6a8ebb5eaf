// Folders: opened or revealed as files are; Tab and Ctrl+Down browse into them.
#include "foundation/path_text.hpp"
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/path_items.hpp"

namespace vesk::launcher {

namespace {

class FolderHandler final : public FileSystemKind {
 public:
  std::string defaultSymbol() const override { return "folder"; }

  std::optional<std::string> label(const RankedResult&, const ItemDescriber&) const override { return "Folder"; }

  // Tab leaves any mode and types the folder's path with a trailing "/", to browse it.
  std::optional<std::string> completion(const SearchItem& item, KindContext& context) const override {
    if (!item.path) return KindHandler::completion(item, context);
    if (context.panel().mode()) context.panel().setMode(std::nullopt);
    if (item.autocomplete) return item.autocomplete;
    return path::abbreviatingWithTilde(*item.path, context.home()) + "/";
  }

  bool keyEquivalent(KindKey key, const SearchItem& item, KindContext& context) const override {
    if (key != KindKey::descend) return pathKeyEquivalent(key, item, context);
    if (!item.autocomplete) return false;
    context.panel().showQuery(*item.autocomplete);
    return true;
  }
};

}  // namespace

const KindHandler& folderKind() {
  static const FolderHandler handler;
  return handler;
}

}  // namespace vesk::launcher
