#pragma once
// The workflows as the launcher searches them: every workflow by id (the first of two with one
// id wins), the launcher entries of the enabled ones with a row each to rank, and the answer
// to an entry's keyword followed by an argument. Main thread only, as the engine that holds it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/item_catalog.hpp"
#include "search/ranker.hpp"
#include "search/search_response.hpp"
#include "workflows/workflow.hpp"
#include "workflows/workflow_entry.hpp"

namespace vesk {

class WorkflowSource {
 public:
  void set(const std::vector<Workflow>& workflows);
  const std::vector<WorkflowEntry>& entries() const { return entries_; }
  const ItemCatalog& items() const { return items_; }
  const Workflow* workflow(const std::string& id) const;

  // The first entry whose keyword is `lowercased`.
  const WorkflowEntry* forKeyword(std::string_view lowercased) const;
  // What the entry answers for `argument`: its one row, a list filter's rows (the best
  // `limit`) or a script filter to run; nothing when its node is gone.
  SearchResponse keywordResponse(const Ranker& ranker, const WorkflowEntry& entry, const std::string& argument,
                                 const ParsedQuery& query, int limit) const;

 private:
  std::unordered_map<std::string, Workflow> workflows_;
  std::vector<WorkflowEntry> entries_;
  std::vector<std::string> keywords_;  // lower-cased, one per entry
  ItemCatalog items_;
};

}  // namespace vesk
