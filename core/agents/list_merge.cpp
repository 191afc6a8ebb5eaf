/*
 * Merges two diverged copies of a list against their common base through mergeById, splitting a
 * collection into its own fields and its snippets first.
 */
#include "agents/list_merge.hpp"

#include "foundation/merge_by_id.hpp"

namespace vesk {
namespace {

SnippetCollection withoutSnippets(SnippetCollection collection) {
  collection.snippets.clear();
  return collection;
}

SnippetCollection mergeCollection(const SnippetCollection& base, const SnippetCollection& ours,
                                  const SnippetCollection& theirs) {
  // Snippets are cleared before comparing, so an edited snippet doesn't count as a changed field.
  // If we only added a snippet and they renamed the collection, this is false and their name
  // stays; if both renamed it, ours wins.
  bool weChangedFields = !(withoutSnippets(ours) == withoutSnippets(base));
  SnippetCollection merged = weChangedFields ? withoutSnippets(ours) : withoutSnippets(theirs);
  merged.snippets = mergeById(base.snippets, ours.snippets, theirs.snippets);
  return merged;
}

}  // namespace

std::vector<Workflow> mergeWorkflows(const std::vector<Workflow>& base, const std::vector<Workflow>& ours,
                                     const std::vector<Workflow>& theirs) {
  return mergeById(base, ours, theirs);
}

std::vector<SnippetCollection> mergeCollections(const std::vector<SnippetCollection>& base,
                                                const std::vector<SnippetCollection>& ours,
                                                const std::vector<SnippetCollection>& theirs) {
  return mergeById<SnippetCollection>(base, ours, theirs, mergeCollection);
}

}  // namespace vesk
