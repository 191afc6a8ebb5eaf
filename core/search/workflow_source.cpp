/*
 * Makes the workflows' keyword entries searchable and answers a typed keyword with its entry's
 * response. set rebuilds the lookup tables; forKeyword then finds an entry, and keywordResponse
 * follows its workflow and node ids to the node, whose kind decides the answer. A script filter is
 * handed on as a request, a list filter yields its own rows, and other kinds give a single row.
 */
#include "search/workflow_source.hpp"

#include <algorithm>

#include "foundation/text.hpp"
#include "search/catalog_rows.hpp"
#include "search/listed_row.hpp"
#include "workflows/workflow_library.hpp"

namespace vesk {
namespace {

constexpr double kListFilterMinimumMatch = 0.2;

bool isBlank(std::string_view text) { return text::trimmedSpacesAndTabs(text).empty(); }

// The search resumes behind the inserted text. Otherwise an argument that itself contains
// "{query}" would be replaced forever. `mark` must not be empty.
std::string replacingAll(std::string text, std::string_view mark, std::string_view replacement) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + replacement.size()))
    text.replace(at, mark.size(), replacement);
  return text;
}

SearchItem keywordEntryRow(const WorkflowEntry& entry, const std::string& argument) {
  const bool blank = isBlank(argument);
  std::string title = entry.title;
  // With a blank argument or an entry that takes none, the title stays as written, mark included.
  if (entry.argument != ArgumentRequirement::none && !blank) title = replacingAll(title, "{query}", argument);
  // The entry's own subtitle wins, then the typed argument, then the hint.
  std::string subtitle = !entry.subtitle.empty() ? entry.subtitle : !blank ? argument : "Type an argument";
  return SearchItem{
      .id = entry.id(),
      .title = std::move(title),
      .subtitle = std::move(subtitle),
      .kind = ItemKind::workflow,
      .path = std::nullopt,
      .argument = argument,
      .keywords = {},
      .autocomplete = entry.keyword + " ",
      .symbolName = entry.symbolName,
      .isValid = !(entry.argument == ArgumentRequirement::required && blank),
  };
}

std::vector<RankedResult> listFilterResults(const Ranker& ranker, std::vector<SearchItem> rows,
                                            const std::string& argument, int limit) {
  if (isBlank(argument)) {
    std::vector<RankedResult> listed;
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. Five rows with a limit of 3 list the first three, in the workflow's order.
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(std::max(limit, 0)));
    for (std::size_t i = 0; i < count; ++i) listed.push_back(listedRow(std::move(rows[i])));
    return listed;
  }
  // Fixed rows are matched on their own merit: no learned boosts, the usual minimum match.
  const Ranker fixed{ranker.learningWeight, kListFilterMinimumMatch};
  return fixed.ranked(ItemCatalog(rows), QueryText(argument), {}, limit);
}

}  // namespace

// entries_, keywords_ and items_ get one element per entry in the same order, and forKeyword
// relies on that for the first two. Pointers returned earlier are invalid afterwards.
void WorkflowSource::set(const std::vector<Workflow>& workflows) {
  workflows_.clear();
  // try_emplace keeps the first workflow when an id occurs twice.
  for (const Workflow& workflow : workflows) workflows_.try_emplace(workflow.id, workflow);
  entries_ = WorkflowLibrary::entries(workflows);
  keywords_.clear();
  items_ = ItemCatalog();
  for (const WorkflowEntry& entry : entries_) {
    keywords_.push_back(text::lowercased(entry.keyword));
    items_.push_back(CatalogRows::workflow(entry));
  }
}

const Workflow* WorkflowSource::workflow(const std::string& id) const {
  auto found = workflows_.find(id);
  return found == workflows_.end() ? nullptr : &found->second;
}

// Expects lower-cased text, as the stored keywords are; of several entries with the same keyword
// the first wins.
const WorkflowEntry* WorkflowSource::forKeyword(std::string_view lowercased) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (keywords_[i] == lowercased) return &entries_[i];
  return nullptr;
}

SearchResponse WorkflowSource::keywordResponse(const Ranker& ranker, const WorkflowEntry& entry,
                                               const std::string& argument, const ParsedQuery& query, int limit) const {
  const Workflow* owner = workflow(entry.workflowID);
  const WorkflowNode* node = owner ? owner->node(entry.nodeID) : nullptr;
  // The entry's workflow or node is not found: a response without rows, not an error.
  if (node == nullptr) return SearchResponse{query, {}, false, {}};

  // The script is not run here. The response has no rows yet but carries the entry and the
  // argument needed to run it.
  if (node->kind.as<NodeKind::ScriptFilter>())
    return SearchResponse{query, {}, false, SearchResponse::ScriptFilter{entry, argument}};

  if (const auto* list = node->kind.as<NodeKind::ListFilter>()) {
    std::vector<SearchItem> rows;
    rows.reserve(list->items.size());
    for (const ListFilterItem& item : list->items) {
      // Row ids are formed from the entry's key and the item's id, and the symbol comes from the
      // entry, as the items bring none here.
      rows.push_back(SearchItem{
          .id = entry.key().rowID(item.id),
          .title = item.title,
          .subtitle = item.subtitle,
          .kind = ItemKind::workflow,
          .path = std::nullopt,
          .argument = item.argument,
          .keywords = {},
          .autocomplete = std::nullopt,
          .symbolName = entry.symbolName,
          .isValid = true,
      });
    }
    return SearchResponse{query, listFilterResults(ranker, std::move(rows), argument, limit), false,
                          SearchResponse::ListFilter{entry, argument}};
  }

  // A single row whatever `limit` says.
  return SearchResponse{query, {listedRow(keywordEntryRow(entry, argument))}, false, {}};
}

}  // namespace vesk
