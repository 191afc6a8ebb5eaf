#pragma once
// How the Snippets pane's editors reach what they edit: a field of one collection, or of one
// snippet of one collection, addressed by id. Reading finds the element afresh; writing finds
// it again when the write happens and is dropped when it is gone, so a list replaced
// meanwhile (another program wrote snippets.json) never takes a write meant for another
// element. Main thread only; the model outlives the bindings.
#include <optional>
#include <string>

#include "model/app_model.hpp"
#include "ui/binding.hpp"

namespace vesk {

// The first collection with `collectionID`, then its first snippet with `snippetID`.
const SnippetCollection* findCollection(const AppModel& model, const std::string& collectionID);
const Snippet* findSnippet(const AppModel& model, const std::string& collectionID, const std::string& snippetID);

// One write of that snippet, published once; false when it is gone.
bool updateSnippetOf(AppModel& model, const std::string& collectionID, const std::string& snippetID,
                     const std::function<void(Snippet&)>& edit);

template <class T>
Binding<T> collectionField(AppModel& model, std::string collectionID, T SnippetCollection::*field) {
  return Binding<T>{[&model, collectionID, field] {
                      const SnippetCollection* collection = findCollection(model, collectionID);
                      return collection ? collection->*field : T{};
                    },
                    [&model, collectionID, field](const T& value) {
                      model.updateCollection(collectionID, [&](SnippetCollection& c) { c.*field = value; });
                    }};
}

template <class T>
Binding<T> snippetField(AppModel& model, std::string collectionID, std::string snippetID, T Snippet::*field) {
  return Binding<T>{[&model, collectionID, snippetID, field] {
                      const Snippet* snippet = findSnippet(model, collectionID, snippetID);
                      return snippet ? snippet->*field : T{};
                    },
                    [&model, collectionID, snippetID, field](const T& value) {
                      updateSnippetOf(model, collectionID, snippetID, [&](Snippet& s) { s.*field = value; });
                    }};
}

}  // namespace vesk
