#pragma once
// How one program's workflows and snippet collections merge with the copy another program
// wrote (see mergeById), for SharedListFile: workflows by id; collections by id, and inside
// a collection changed on both sides its own fields as one record and its snippets by id.
#include <vector>

#include "content/snippet.hpp"
#include "workflows/workflow.hpp"

namespace vesk {

std::vector<Workflow> mergeWorkflows(const std::vector<Workflow>& base, const std::vector<Workflow>& ours,
                                     const std::vector<Workflow>& theirs);

std::vector<SnippetCollection> mergeCollections(const std::vector<SnippetCollection>& base,
                                                const std::vector<SnippetCollection>& ours,
                                                const std::vector<SnippetCollection>& theirs);

}  // namespace vesk
