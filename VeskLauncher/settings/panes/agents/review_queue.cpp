/*
 * Turns the model's lists into rows for the queue and works out the lists that remain after a
 * deletion. Deletions edit a copy and return nullopt for an unknown id, so a caller can tell that
 * there is nothing to write back.
 */
#include "settings/panes/agents/review_queue.hpp"

namespace vesk {

std::string reviewGroupTitle(int count) { return "Waiting for review (" + std::to_string(count) + ")"; }

namespace ReviewQueue {

std::vector<ReviewRow> rows(const std::vector<Workflow>& workflows, const std::vector<SnippetCollection>& collections) {
  std::vector<ReviewRow> rows;
  for (const Workflow& workflow : workflows) {
    if (!workflow.pendingReview) continue;
    rows.push_back(
        {ReviewRow::Kind::workflow, workflow.id, workflow.name, "Workflow \u00b7 open Workflows to inspect its nodes"});
  }
  for (const SnippetCollection& collection : collections) {
    for (const Snippet& snippet : collection.snippets) {
      if (snippet.pendingReview) rows.push_back({ReviewRow::Kind::snippet, snippet.id, snippet.name, snippet.content});
    }
  }
  return rows;
}

std::optional<std::vector<Workflow>> withoutWorkflow(const std::vector<Workflow>& workflows, const std::string& id) {
  std::vector<Workflow> kept = workflows;
  // Removing the only workflow gives an empty list, which is still a value; nullopt means that no
  // id matched.
  if (std::erase_if(kept, [&](const Workflow& workflow) { return workflow.id == id; }) == 0) return std::nullopt;
  return kept;
}

std::optional<std::vector<SnippetCollection>> withoutSnippet(const std::vector<SnippetCollection>& collections,
                                                             const std::string& id) {
  std::vector<SnippetCollection> kept = collections;
  std::size_t removed = 0;
  for (SnippetCollection& collection : kept) {
    // The search goes on after a match and adds up the counts: one match in the first collection
    // and two in the third give 3.
    removed += std::erase_if(collection.snippets, [&](const Snippet& snippet) { return snippet.id == id; });
  }
  if (removed == 0) return std::nullopt;
  return kept;
}

}  // namespace ReviewQueue

}  // namespace vesk
