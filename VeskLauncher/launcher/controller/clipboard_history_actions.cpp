// The action list's changes to clipboard history: pinning, deleting and saving an entry as a
// snippet. The list of results stays open and is searched again where the rows changed.
#include "foundation/uuid.hpp"
#include "launcher/controller/launcher_controller.hpp"
#include "launcher/controller/snippet_name.hpp"

namespace vesk {

// Expects an entry that doesn't change with the history: its pinned flag is read again for the
// toast after the change. An entry passed with pinned true is set to false and answered with
// "Unpinned".
void LauncherController::togglePin(const ClipboardItem& entry) {
  services_.model.clipboardHistory.modify([&](ClipboardHistory& history) { history.setPinned(entry.id, !entry.pinned); });
  chrome_->showToast(entry.pinned ? "Unpinned" : "Pinned to top");
  reloadKeepingSelection();
}

// The toast and the new search follow even when the history no longer held the entry.
void LauncherController::deleteFromHistory(const ClipboardItem& entry) {
  std::optional<ClipboardItem> removed;
  services_.model.clipboardHistory.modify([&](ClipboardHistory& history) { removed = history.remove(entry.id); });
  // The picture is deleted from what remove handed back, so nothing is deleted for an entry that
  // was already gone.
  if (removed) services_.model.deleteClipboardImage(*removed);
  chrome_->showToast("Deleted from history");
  reloadKeepingSelection();
}

// Leaves the results alone: the history isn't changed, so there is no reload as in the other two.
void LauncherController::saveAsSnippet(const ClipboardItem& entry) {
  if (entry.kind == ClipboardKind::image) return beep();
  Snippet snippet;
  snippet.id = newUUID();
  snippet.name = launcher::snippetName(entry.text);
  snippet.content = entry.text;
  snippet.isEnabled = true;
  snippet.autoExpands = false;
  static constexpr const char* kCollection = "Saved from Clipboard";
  AppModel& model = services_.model;
  const auto& collections = model.snippetCollections.get();
  // Found by name, not by id: once the collection is renamed, the next save makes a new one, and
  // of two with this name the first is used.
  auto saved = std::find_if(collections.begin(), collections.end(),
                            [](const SnippetCollection& collection) { return collection.name == kCollection; });
  if (saved != collections.end()) {
    model.updateCollection(saved->id, [&](SnippetCollection& collection) { collection.snippets.push_back(snippet); });
  } else {
    SnippetCollection collection;
    collection.id = newUUID();
    collection.name = kCollection;
    collection.isEnabled = true;
    collection.snippets.push_back(snippet);
    // The new collection already holds its snippet when it is added, so the model gets one change
    // and not two. It is moved from here and must not be used afterwards.
    model.snippetCollections.modify([&](std::vector<SnippetCollection>& all) { all.push_back(std::move(collection)); });
  }
  chrome_->showToast("Saved to snippets");
}

}  // namespace vesk
