// The model's writers addressed by id: one change of the published list when the record is
// there when the write runs, none when it is gone.
#include <algorithm>

#include "model/app_model.hpp"

namespace vesk {
namespace {

// The iterator points into the list passed in, so that list must stay in place while it is used;
// with duplicate ids the first record wins.
template <class T>
auto findById(std::vector<T>& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&](const T& record) { return record.id == id; });
}

// Edits the first record with the id in one change; false without one.
template <class T, class Edit>
bool updateById(Published<std::vector<T>>& published, const std::string& id, const Edit& edit) {
  // The edit works on a copy, so observers see nothing until the set below, and a missing id
  // publishes nothing. An edit that changes nothing is still published and so still queues a save.
  std::vector<T> list = published.get();
  auto found = findById(list, id);
  if (found == list.end()) return false;
  edit(*found);
  published.set(std::move(list));
  return true;
}

// Removes one record only: from ids a, b, b, removing b leaves a, b.
template <class T>
bool removeById(Published<std::vector<T>>& published, const std::string& id) {
  std::vector<T> list = published.get();
  auto found = findById(list, id);
  if (found == list.end()) return false;
  list.erase(found);
  published.set(std::move(list));
  return true;
}

// Runs `edit` on the collection holding the first snippet with the id, and that snippet.
template <class Edit>
bool withSnippet(Published<std::vector<SnippetCollection>>& collections, const std::string& id, const Edit& edit) {
  std::vector<SnippetCollection> list = collections.get();
  for (auto& collection : list) {
    // The search covers one collection at a time, so the iterator and the collection handed to
    // edit belong together. With s1 in the first collection and s2, s3 in the second, id s3 passes
    // over the first and edits the second.
    auto found = findById(collection.snippets, id);
    if (found == collection.snippets.end()) continue;
    // The edit may erase the snippet, so found must not be used after this call.
    edit(collection, found);
    collections.set(std::move(list));
    return true;
  }
  return false;
}

}  // namespace

bool AppModel::updateWorkflow(const std::string& id, const std::function<void(Workflow&)>& edit) {
  return updateById(workflows, id, edit);
}

bool AppModel::removeWorkflow(const std::string& id) { return removeById(workflows, id); }

// Both levels are looked up before anything is edited; going through updateById would publish the
// list even when the node is missing.
bool AppModel::updateNode(const std::string& workflowID, const std::string& nodeID,
                          const std::function<void(WorkflowNode&)>& edit) {
  std::vector<Workflow> list = workflows.get();
  auto workflow = findById(list, workflowID);
  if (workflow == list.end()) return false;
  auto node = findById(workflow->nodes, nodeID);
  if (node == workflow->nodes.end()) return false;
  edit(*node);
  workflows.set(std::move(list));
  return true;
}

bool AppModel::removeNode(const std::string& workflowID, const std::string& nodeID) {
  std::vector<Workflow> list = workflows.get();
  auto workflow = findById(list, workflowID);
  // The node is checked first because the result of removeNode is not looked at: otherwise a
  // missing node would publish a list and return true.
  if (workflow == list.end() || findById(workflow->nodes, nodeID) == workflow->nodes.end()) return false;
  workflow->removeNode(nodeID);  // its connections go with it
  workflows.set(std::move(list));
  return true;
}

bool AppModel::updateCollection(const std::string& id, const std::function<void(SnippetCollection&)>& edit) {
  return updateById(snippetCollections, id, edit);
}

bool AppModel::updateSnippet(const std::string& id, const std::function<void(Snippet&)>& edit) {
  return withSnippet(snippetCollections, id, [&](SnippetCollection&, auto snippet) { edit(*snippet); });
}

bool AppModel::removeSnippet(const std::string& id) {
  // The collection is passed along because erasing needs the container as well as the iterator.
  return withSnippet(snippetCollections, id,
                     [](SnippetCollection& collection, auto snippet) { collection.snippets.erase(snippet); });
}

bool AppModel::updateCustomTheme(const std::string& id, const std::function<void(Theme&)>& edit) {
  return updateById(customThemes, id, edit);
}

bool AppModel::removeCustomTheme(const std::string& id) { return removeById(customThemes, id); }

}  // namespace vesk
