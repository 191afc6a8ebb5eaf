/*
 * Changes the clipboard history and the snippet collections through the model and returns the
 * words that confirm each change. Showing those words and searching again are left to the caller,
 * so nothing here touches the controller or its views. A missing value from the save means that it
 * was refused and that nothing was written.
 */
#include "launcher/controller/clipboard_history_edits.hpp"

#include <algorithm>

#include "foundation/uuid.hpp"
#include "launcher/controller/snippet_name.hpp"

namespace vesk::launcher {

std::string togglePin(AppModel& model, const ClipboardItem& entry) {
  model.clipboardHistory.modify([&](ClipboardHistory& history) { history.setPinned(entry.id, !entry.pinned); });
  // Worded from the state before the change: an entry passed as unpinned gives "Pinned to top".
  // The caller's entry must therefore not be the one inside the history.
  return entry.pinned ? "Unpinned" : "Pinned to top";
}

std::string deleteFromHistory(AppModel& model, const ClipboardItem& entry) {
  std::optional<ClipboardItem> removed;
  model.clipboardHistory.modify([&](ClipboardHistory& history) { removed = history.remove(entry.id); });
  // Only an entry that was really removed has its picture deleted; the answer is the same either
  // way.
  if (removed) model.deleteClipboardImage(*removed);
  return "Deleted from history";
}

std::optional<std::string> saveAsSnippet(AppModel& model, const ClipboardItem& entry) {
  // Refused before anything is built, so a picture leaves no empty collection behind.
  if (entry.kind == ClipboardKind::image) return std::nullopt;
  Snippet snippet;
  snippet.id = newUUID();
  snippet.name = snippetName(entry.text);
  snippet.content = entry.text;
  snippet.isEnabled = true;
  snippet.autoExpands = false;
  static constexpr const char* kCollection = "Saved from Clipboard";
  const auto& collections = model.snippetCollections.get();
  auto saved = std::find_if(collections.begin(), collections.end(),
                            [](const SnippetCollection& collection) { return collection.name == kCollection; });
  // An existing collection is changed by its id, while a missing one is added complete with its
  // first snippet.
  if (saved != collections.end()) {
    model.updateCollection(saved->id, [&](SnippetCollection& collection) { collection.snippets.push_back(snippet); });
  } else {
    SnippetCollection collection;
    collection.id = newUUID();
    collection.name = kCollection;
    collection.isEnabled = true;
    collection.snippets.push_back(snippet);
    model.snippetCollections.modify([&](std::vector<SnippetCollection>& all) { all.push_back(std::move(collection)); });
  }
  return "Saved to snippets";
}

}  // namespace vesk::launcher
