// Files: besides any path's actions, "Open With" its applications and the Trash; Tab names
// the file in the Files mode.
#include "foundation/path_text.hpp"
#include "launcher/describer/file_size_label.hpp"
#include "launcher/kinds/all_kinds.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"
#include "launcher/kinds/path_items.hpp"

namespace vesk::launcher {

namespace {

// A failed move has beeped; it neither claims success nor reloads.
void moveToTrash(const std::string& path, KindContext& context) {
  if (!context.desktop().moveToTrash(path)) return;
  context.panel().showToast("Moved to Trash");
  context.panel().reloadKeepingSelection();
}

class FileHandler final : public FileSystemKind {
 public:
  std::string defaultSymbol() const override { return "doc"; }

  std::optional<std::string> label(const RankedResult& result, const ItemDescriber&) const override {
    return result.item.path ? fileSizeLabel(*result.item.path) : std::nullopt;
  }

  std::vector<LauncherAction> actions(const Row& row, KindContext& context) const override {
    std::vector<LauncherAction> entries = FileSystemKind::actions(row, context);
    if (!row.result.item.path) return entries;
    const std::string path = *row.result.item.path;
    for (const ApplicationChoice& application : context.openWithApplications(path)) {
      entries.push_back(context.action(
          "Open With " + application.name, "arrow.up.right.square", std::nullopt, true,
          [path, application](KindContext& launcher) { launcher.desktop().open(path, application.path); }));
    }
    entries.push_back(context.action("Move to Trash", "trash", removeKey(), false,
                                     [path](KindContext& launcher) { moveToTrash(path, launcher); }));
    return entries;
  }

  // Tab names the file and switches to the Files mode, to search beside it.
  std::optional<std::string> completion(const SearchItem& item, KindContext& context) const override {
    if (!item.path) return KindHandler::completion(item, context);
    context.panel().setMode(LauncherMode::files);
    return path::lastPathComponent(*item.path);
  }

  bool keyEquivalent(KindKey key, const SearchItem& item, KindContext& context) const override {
    if (key != KindKey::remove) return pathKeyEquivalent(key, item, context);
    if (!item.path) return false;
    const std::string path = *item.path;
    context.panel().closeActions();
    moveToTrash(path, context);
    return true;
  }
};

}  // namespace

const KindHandler& fileKind() {
  static const FileHandler handler;
  return handler;
}

}  // namespace vesk::launcher
