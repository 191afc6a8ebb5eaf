#pragma once
// What waits for the user's review: every workflow and snippet whose pendingReview mark is
// set, workflows first, then snippets in collection order, and the deletions the queue's
// "Delete" makes. Works on the model's lists as values and keeps no state. Pure; any thread.
#include <optional>
#include <string>
#include <vector>

#include "content/snippet.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

struct ReviewRow {
  enum class Kind { workflow, snippet };
  Kind kind = Kind::workflow;
  std::string id;
  std::string title;     // the item's name, verbatim
  std::string subtitle;  // a fixed line for a workflow, the raw template text of a snippet

  bool operator==(const ReviewRow&) const = default;
};

// "Waiting for review (3)".
std::string reviewGroupTitle(int count);

namespace ReviewQueue {

// One row per marked workflow in list order, then one per marked snippet, collections in
// order and the snippets of each in order. Enabled or not, collection enabled or not.
std::vector<ReviewRow> rows(const std::vector<Workflow>& workflows, const std::vector<SnippetCollection>& collections);

// The list without every workflow that has the id; nothing when none has it.
std::optional<std::vector<Workflow>> withoutWorkflow(const std::vector<Workflow>& workflows, const std::string& id);

// Every collection without every snippet that has the id (a collection left empty stays);
// nothing when no snippet has it.
std::optional<std::vector<SnippetCollection>> withoutSnippet(const std::vector<SnippetCollection>& collections,
                                                             const std::string& id);

}  // namespace ReviewQueue

}  // namespace vesk
