/*
 * Finds collections and snippets by id at each call, and writes to them through the model. The
 * pointers returned point into the model's own list, so use them at once and don't keep them
 * across a change of it.
 */
#include "settings/panes/snippets/snippet_bindings.hpp"

#include "settings/panes/snippets/snippets_pane_state.hpp"

namespace vesk {

const SnippetCollection* findCollection(const AppModel& model, const std::string& collectionID) {
  const auto& collections = model.snippetCollections.get();
  const auto index = selectedCollectionIndex(collections, collectionID);
  return index ? &collections[*index] : nullptr;
}

const Snippet* findSnippet(const AppModel& model, const std::string& collectionID, const std::string& snippetID) {
  const SnippetCollection* collection = findCollection(model, collectionID);
  return collection ? selectedSnippet(*collection, snippetID) : nullptr;
}

bool updateSnippetOf(AppModel& model, const std::string& collectionID, const std::string& snippetID,
                     const std::function<void(Snippet&)>& edit) {
  // A missing snippet ends here, before the model is asked to update anything.
  if (!findSnippet(model, collectionID, snippetID)) return false;
  return model.updateCollection(collectionID, [&](SnippetCollection& collection) {
    for (Snippet& snippet : collection.snippets) {
      // Stops at the first match, so of two snippets with the same id only the first is edited.
      if (snippet.id == snippetID) return edit(snippet);
    }
  });
}

}  // namespace vesk
