#include "search/search_engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/path_text.hpp"
#include "foundation/text.hpp"
#include "search/command_catalog.hpp"
#include "search/item_kind_traits.hpp"
#include "workflows/workflow_library.hpp"

namespace vesk {
namespace {

std::string withoutTrailingSlashes(std::string_view path) {
  std::string out(path);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

SearchEngine::SearchEngine(SearchSettings settings, std::shared_ptr<KnowledgeBase> knowledge, Clock clock)
    : knowledge_(std::move(knowledge)), clock_(std::move(clock)), commands_(commandCatalog()) {
  setSettings(std::move(settings));
  setSnippetKeyword("snip");
  setHome(path::homeDirectory());
}

void SearchEngine::setSettings(SearchSettings settings) {
  settings_ = std::move(settings);
  webSearchItems_ = ItemCatalog();
  webSearchKeywords_.clear();
  for (const WebSearch& search : settings_.webSearches) {
    webSearchKeywords_.push_back(text::lowercased(search.keyword));
    if (search.isEnabled) webSearchItems_.push_back(CatalogRows::webSearch(search));
  }
}

void SearchEngine::setSnippetKeyword(std::string keyword) {
  snippetKeyword_ = std::move(keyword);
  lowercasedSnippetKeyword_ = text::lowercased(snippetKeyword_);
}

void SearchEngine::setHome(std::string_view home) { home_ = withoutTrailingSlashes(home); }

void SearchEngine::setApplications(const std::vector<SearchItem>& items) { applications_ = ItemCatalog(items); }

void SearchEngine::setSystemSettings(const std::vector<SearchItem>& items) { systemSettings_ = ItemCatalog(items); }

void SearchEngine::setWorkflows(const std::vector<Workflow>& workflows) {
  workflows_.clear();
  for (const Workflow& workflow : workflows) workflows_.try_emplace(workflow.id, workflow);
  workflowEntries_ = WorkflowLibrary::entries(workflows);
  workflowKeywords_.clear();
  workflowItems_ = ItemCatalog();
  for (const WorkflowEntry& entry : workflowEntries_) {
    workflowKeywords_.push_back(text::lowercased(entry.keyword));
    workflowItems_.push_back(CatalogRows::workflow(entry));
  }
}

const Workflow* SearchEngine::workflow(const std::string& id) const {
  auto found = workflows_.find(id);
  return found == workflows_.end() ? nullptr : &found->second;
}

std::optional<std::pair<std::string, std::string>> SearchEngine::parseWorkflowItemID(std::string_view id) {
  auto key = WorkflowKey::of(id);
  if (!key) return std::nullopt;
  return std::make_pair(std::move(key->workflow), std::move(key->node));
}

void SearchEngine::setSnippets(const std::vector<SnippetCollection>& collections) {
  snippetItems_ = ItemCatalog();
  snippetGroups_.clear();
  std::size_t most = 0;
  for (const SnippetCollection& collection : collections) most += collection.snippets.size();
  snippetItems_.reserve(most);
  // Rows are moved in one collection at a time: a large store is never held twice here.
  for (const SnippetCollection& collection : collections) {
    std::vector<SearchItem> rows = CatalogRows::snippets(collection);
    if (rows.empty()) continue;
    snippetGroups_.push_back(SnippetGroup{collection.name, snippetItems_.size(), rows.size()});
    for (SearchItem& row : rows) snippetItems_.push_back(std::move(row));
  }
}

void SearchEngine::setClipboard(std::vector<ClipboardItem> entries) {
  clipboard_ = std::move(entries);
  clipboardItems_.clear();
  clipboardFirstLines_.clear();
  clipboardItems_.reserve(clipboard_.size());
  clipboardFirstLines_.reserve(clipboard_.size());
  for (const ClipboardItem& entry : clipboard_) {
    clipboardItems_.push_back(IndexedClipboardItem{entry, IndexedItem(CatalogRows::clipboard(entry))});
    clipboardFirstLines_.push_back(entry.firstLine());
  }
}

void SearchEngine::recordSelection(const SearchItem& item, std::string_view query) {
  if (!learningEnabled_ || !learnsFromPicks(item.kind)) return;
  knowledge_->record(QueryParser::parse(query).term, item.id, clock_());
}

LearnedBoosts SearchEngine::boostsFor(std::string_view text) const {
  if (!learningEnabled_) return {};
  return knowledge_->boosts(text, clock_());
}

int SearchEngine::maxResults() const {
  return static_cast<int>(std::clamp<std::int64_t>(settings_.maxResults, 0, std::numeric_limits<int>::max()));
}

std::int64_t SearchEngine::useCount(const std::string& itemID) const {
  return std::llround(knowledge_->usage(itemID, clock_()));
}

}  // namespace vesk
