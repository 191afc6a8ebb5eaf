/*
 * Holds the selection rules of the pane as free functions over a state and a vector of
 * collections. Selections are ids, resolved to a position or pointer at each use, so an id whose
 * element has vanished simply finds nothing. The functions that add or remove elements also move
 * the selection, so both arguments must belong together.
 */
#include "settings/panes/snippets/snippets_pane_state.hpp"

#include <algorithm>

namespace vesk {

std::optional<std::size_t> selectedCollectionIndex(const std::vector<SnippetCollection>& collections,
                                                   const std::optional<std::string>& collectionID) {
  if (!collectionID) return std::nullopt;
  const auto found = std::find_if(collections.begin(), collections.end(),
                                  [&](const SnippetCollection& c) { return c.id == *collectionID; });
  if (found == collections.end()) return std::nullopt;
  return static_cast<std::size_t>(found - collections.begin());
}

// The pointer leads into collection.snippets and is good only until that vector changes or goes
// away.
const Snippet* selectedSnippet(const SnippetCollection& collection, const std::optional<std::string>& snippetID) {
  if (!snippetID) return nullptr;
  for (const auto& snippet : collection.snippets) {
    if (snippet.id == *snippetID) return &snippet;
  }
  return nullptr;
}

void selectFirstWhenNone(SnippetsPaneState& state, const std::vector<SnippetCollection>& collections) {
  // Tests only whether an id is set; an id that no collection has any more is left as it is.
  if (!state.collectionID && !collections.empty()) state.collectionID = collections.front().id;
}

void selectCollection(SnippetsPaneState& state, const std::string& collectionID) {
  state.collectionID = collectionID;
  state.snippetID.reset();
}

void addCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections) {
  SnippetCollection collection;
  collection.name = "New Collection";
  collection.prefix = ";";
  addImportedCollection(state, collections, std::move(collection));
}

std::string deleteQuestion(const SnippetCollection& collection) {
  return "Delete \u201C" + collection.name + "\u201D and its " + std::to_string(collection.snippets.size()) +
         " snippets?";
}

bool deleteCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                      const std::string& collectionID) {
  // The position is found before state changes, so collectionID may refer to state.collectionID
  // itself.
  const auto index = selectedCollectionIndex(collections, collectionID);
  if (!index) return false;
  collections.erase(collections.begin() + static_cast<std::ptrdiff_t>(*index));
  // With A, B and C, deleting B selects A, and deleting A selects B; after the last one nothing is
  // selected.
  state.collectionID = collections.empty() ? std::nullopt : std::optional<std::string>(collections.front().id);
  state.snippetID.reset();
  return true;
}

bool addSnippet(SnippetsPaneState& state, std::vector<SnippetCollection>& collections) {
  const auto index = selectedCollectionIndex(collections, state.collectionID);
  if (!index) return false;
  Snippet snippet;
  snippet.name = "New Snippet";
  // A filter left in place could hide the new snippet's row.
  state.filter.clear();
  // The id must be copied before the snippet is moved into the list on the next line.
  state.snippetID = snippet.id;
  collections[*index].snippets.push_back(std::move(snippet));
  return true;
}

bool removeSelectedSnippet(SnippetsPaneState& state, std::vector<SnippetCollection>& collections) {
  const auto index = selectedCollectionIndex(collections, state.collectionID);
  if (!index) return false;
  // With no snippet selected nothing is erased, yet the result is still true, since a collection
  // was found.
  if (state.snippetID)
    std::erase_if(collections[*index].snippets, [&](const Snippet& s) { return s.id == *state.snippetID; });
  state.snippetID.reset();
  return true;
}

void addImportedCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                           SnippetCollection collection) {
  // The id is read before the collection is moved from. Selecting by id rather than by position
  // also holds if the vector is reordered later.
  state.collectionID = collection.id;
  state.snippetID.reset();
  collections.push_back(std::move(collection));
}

std::string importingText(const ImportingFiles& importing) {
  return "Importing " + importing.file + "\u2026 " + std::to_string(importing.percent) + "%";
}

}  // namespace vesk
