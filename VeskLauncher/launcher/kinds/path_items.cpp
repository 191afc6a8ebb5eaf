/*
 * Turns an item's path into a detail pane, an action list and shortcut answers. An item without a
 * path gets no actions, answers no shortcut, is neither opened nor performed, and keeps the basic
 * detail. pathActions() and pathKeyEquivalent() are free functions so that kinds outside
 * FileSystemKind can use them too. FileSystemKind forwards its action list to the first but does
 * not override keyEquivalent(), so a derived handler has to call the second itself.
 */
#include "launcher/kinds/path_items.hpp"

#include "foundation/path_text.hpp"
#include "launcher/describer/file_metadata.hpp"
#include "launcher/describer/item_describer.hpp"
#include "launcher/kinds/kind_context.hpp"
#include "launcher/kinds/kind_parts.hpp"

namespace vesk::launcher {

namespace {

constexpr double kPictureSize = 256;

}  // namespace

std::vector<LauncherAction> pathActions(const SearchItem& item, KindContext& context) {
  std::vector<LauncherAction> entries;
  if (!item.path) return entries;
  // A copy, so that the closures below own their string and do not refer to `item` after this
  // function returns.
  const std::string path = *item.path;
  // Captures the whole item because openItem() takes one; the other entries need only the path.
  entries.push_back(context.action("Open", "arrow.up.forward.app", enterKey(), true,
                                   [item](KindContext& launcher) { launcher.desktop().openItem(item); }));
  entries.push_back(context.action("Show in Folder", "folder", keyText(KeyCode::returnKey, M::command), true,
                                   [path](KindContext& launcher) { launcher.reveal(path); }));
  entries.push_back(context.action("Preview", "eye", keyText(KeyCode::y, M::command), false,
                                   [path](KindContext& launcher) { launcher.desktop().preview(path); }));
  entries.push_back(context.action("Copy Path", "doc.on.doc", keyText(KeyCode::c, M::command), true,
                                   [path](KindContext& launcher) { launcher.clipboard().copyPlainText(path); }));
  entries.push_back(context.action("Copy Name", "textformat", std::nullopt, true, [path](KindContext& launcher) {
    launcher.clipboard().copyPlainText(path::lastPathComponent(path));
  }));
  entries.push_back(context.action("Properties", "info.circle", keyText(KeyCode::i, M::command), true,
                                   [path](KindContext& launcher) { launcher.desktop().showProperties(path); }));
  return entries;
}

bool pathKeyEquivalent(KindKey key, const SearchItem& item, KindContext& context) {
  // Declines before looking at the key, so the cases below may dereference the path.
  if (!item.path) return false;
  switch (key) {
    case KindKey::preview: context.desktop().preview(*item.path); return true;
    case KindKey::properties:
      context.panel().hide();
      context.desktop().showProperties(*item.path);
      return true;
    // False leaves the shortcut to the launcher: Ctrl+C, for example, then copies the row's path
    // by the general rule.
    default: return false;
  }
}

std::string shortenedParent(const std::string& path) {
  return path::abbreviatingWithTilde(path::deletingLastPathComponent(path), path::homeDirectory());
}

DetailContent FileSystemKind::detail(const SearchItem& item, const std::optional<std::filesystem::path>& iconDirectory,
                                     const ItemDescriber& describer) const {
  DetailContent content = basicDetail(item);
  // An empty path counts as missing here, as it has neither a name nor a parent to show.
  if (!item.path || item.path->empty()) return content;
  const std::string& path = *item.path;
  content.hero = hero::Picture{describer.icons().icon(item, kPictureSize, iconDirectory)};
  // The root is titled with its display name; other paths show their last component, so
  // "/home/ann/a.txt" becomes "a.txt".
  content.title = path == "/" ? describer.fileTypes().displayName("/") : path::lastPathComponent(path);
  content.subtitle = shortenedParent(path);
  content.metadata = fileMetadata(path, describer.fileTypes());
  return content;
}

void FileSystemKind::open(const SearchItem& item, ItemActions& desktop) const {
  if (item.path) desktop.openFile(*item.path);
}

void FileSystemKind::activate(const Row& row, int modifier, KindContext& context) const {
  const SearchItem& item = row.result.item;
  // Checked before hiding, so a row without a path leaves the panel as it was.
  if (!item.path) return;
  context.panel().hide();
  // In the Find mode the modifier makes no difference: the path is revealed with or without it.
  // The return keeps a revealed item from being opened as well.
  if (context.panel().mode() == LauncherMode::find || isAlternative(modifier)) return context.reveal(*item.path);
  open(item, context.desktop());
}

std::vector<LauncherAction> FileSystemKind::actions(const Row& row, KindContext& context) const {
  return pathActions(row.result.item, context);
}

}  // namespace vesk::launcher
