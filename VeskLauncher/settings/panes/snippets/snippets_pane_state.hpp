#pragma once
// The Snippets pane's view state and the changes its actions make to it and to the collections.
// Plain values, no Qt; main thread only (the caller owns both the state and the collections).
// Every change that removes something looks it up by id at the moment it happens, so a list
// replaced meanwhile (another program wrote snippets.json) never loses the wrong element.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "content/snippet.hpp"

namespace vesk {

// An import under way: the file being read and how much of all the chosen files is done.
struct ImportingFiles {
  std::string file;  // its name, without the folder
  int percent = 0;

  bool operator==(const ImportingFiles&) const = default;
};

struct SnippetsPaneState {
  std::optional<std::string> collectionID;
  std::optional<std::string> snippetID;
  std::string filter;
  std::optional<std::string> importError;   // the last failed import, shown until dismissed
  std::optional<ImportingFiles> importing;  // shown under the collections while it runs

  bool operator==(const SnippetsPaneState&) const = default;
};

// The position of the first collection whose id is `collectionID`; nothing when absent or gone.
std::optional<std::size_t> selectedCollectionIndex(const std::vector<SnippetCollection>& collections,
                                                   const std::optional<std::string>& collectionID);

// The first snippet of `collection` whose id is `snippetID`, if any.
const Snippet* selectedSnippet(const SnippetCollection& collection, const std::optional<std::string>& snippetID);

// When the pane comes on screen with nothing selected, the first collection is.
void selectFirstWhenNone(SnippetsPaneState& state, const std::vector<SnippetCollection>& collections);

// A click on a collection row: that collection, no snippet.
void selectCollection(SnippetsPaneState& state, const std::string& collectionID);

// "+": appends "New Collection" (prefix ";") and selects it.
void addCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections);

// The question asked before deleting `collection`.
std::string deleteQuestion(const SnippetCollection& collection);

// After "Delete" for the collection `collectionID`: removes that collection wherever it now is
// and selects the first remaining one. Returns false, changing nothing, when it is gone.
bool deleteCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                      const std::string& collectionID);

// The snippet list's "+": appends "New Snippet" to the selected collection, clears the filter
// and selects it. Returns false, changing nothing, without a selected collection.
bool addSnippet(SnippetsPaneState& state, std::vector<SnippetCollection>& collections);

// The snippet list's "−": removes every snippet of the selected collection whose id is the
// selected one, and selects no snippet. Returns false, changing nothing, without a selected
// collection.
bool removeSelectedSnippet(SnippetsPaneState& state, std::vector<SnippetCollection>& collections);

// A successful import: appended and selected.
void addImportedCollection(SnippetsPaneState& state, std::vector<SnippetCollection>& collections,
                           SnippetCollection collection);

// What the collections column shows while an import runs: "Importing Work.alfredsnippets… 45%".
std::string importingText(const ImportingFiles& importing);

}  // namespace vesk
