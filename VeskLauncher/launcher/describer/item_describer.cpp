/*
 * Passes label and detail requests to the handler of the item's kind, along with the describer
 * itself, through which the handler reaches the model, icons, file types and clock. These are held
 * by reference, so they must outlive the describer.
 */
#include "launcher/describer/item_describer.hpp"

#include "launcher/kinds/kind_handler.hpp"
#include "search/snippet_key.hpp"

namespace vesk {

ItemDescriber::ItemDescriber(AppModel& model, IconProvider& icons, const FileTypes& fileTypes, const Scheduler& clock)
    : model_(model), icons_(icons), fileTypes_(fileTypes), clock_(clock) {}

std::optional<std::string> ItemDescriber::label(const RankedResult& result) const {
  return launcher::kindHandler(result.item.kind).label(result, *this);
}

std::optional<std::pair<SnippetCollection, Snippet>> ItemDescriber::snippet(const SearchItem& item) const {
  if (item.kind != ItemKind::snippet) return std::nullopt;
  const auto key = SnippetKey::of(item.id);
  if (!key) return std::nullopt;
  for (const auto& collection : model_.snippetCollections.get()) {
    if (collection.id != key->collection) continue;
    for (const auto& snippet : collection.snippets) {
      // The pair holds copies, so it stays usable if the model's collections change later.
      if (snippet.id == key->snippet) return std::pair{collection, snippet};
    }
    // The first collection with the key's id settles the search, even when the snippet is not in
    // it.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ClipboardItem> ItemDescriber::clipboardItem(const SearchItem& item) const {
  // The argument is the key for the history lookup, so an item without one has no entry.
  if (item.kind != ItemKind::clipboard || !item.argument) return std::nullopt;
  return model_.clipboardHistory->item(*item.argument);
}

DetailContent ItemDescriber::detail(const SearchItem& item,
                                    const std::optional<std::filesystem::path>& iconDirectory) const {
  return launcher::kindHandler(item.kind).detail(item, iconDirectory, *this);
}

}  // namespace vesk
