/*
 * Turns a term and the search settings into one metadata query, and that query's batches into
 * lists of search items. search() builds the query text, keeps the completion and starts the
 * query; each batch and the final notice then come through deliver(), which builds the list anew
 * from the first result and hands it over. The counter searches_ lets deliver() see whether its
 * completion has started another search in the meantime.
 */
#include "services/file_searcher.hpp"

#include <algorithm>

#include "foundation/path_text.hpp"
#include "search/query_parser.hpp"

namespace vesk {

namespace {

constexpr std::chrono::milliseconds kBatchingInterval{50};

// Matches a bundle itself and whatever lies inside one: "/a/X.app" and "/a/X.app/b" match,
// "/a/X.apple" does not.
bool isInsideBundle(std::string_view path) {
  return path.ends_with(".app") || path.find(".app/") != std::string_view::npos;
}

bool contains(const std::vector<FileCategory>& categories, FileCategory category) {
  return std::find(categories.begin(), categories.end(), category) != categories.end();
}

}  // namespace

FileSearcher::FileSearcher(FileMetadataSearch& index, std::string home) : index_(index), home_(std::move(home)) {}

std::string FileSearcher::categoryClause(const std::vector<FileCategory>& categories) {
  if (categories.empty()) return "";
  // With "other" selected no list of types is made, whatever else is selected: the clause only
  // leaves out folders, or is empty when folders are selected too.
  if (contains(categories, FileCategory::other)) {
    if (contains(categories, FileCategory::folders)) return "";
    return " && kMDItemContentType != \"public.folder\"";
  }
  std::vector<std::string> types;
  // Going through the full list, not the argument, gives the same clause for the same selection in
  // any order.
  for (const FileCategory category : kAllFileCategories) {
    if (!contains(categories, category)) continue;
    for (const std::string& type : contentTypes(category))
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  }
  std::string clause = " && (";
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i) clause += " || ";
    clause += "kMDItemContentTypeTree == \"" + types[i] + "\"";
  }
  return clause + ")";
}

void FileSearcher::search(std::string_view term, bool contents, const SearchSettings& settings, std::int64_t limit,
                          Completion completion) {
  stop();
  ++searches_;
  std::optional<std::string> text =
      contents ? QueryParser::contentsQuery(term) : QueryParser::spotlightQuery(term, "kMDItemDisplayName");
  if (!text) {
    completion({});
    return;
  }
  *text += categoryClause(settings.fileCategories);

  FileQueryRequest request;
  request.queryText = std::move(*text);
  for (const std::string& scope : settings.fileScopes) request.scopes.push_back(path::expandingTilde(scope));
  // Three times the limit, as deliver() skips results without a path or within bundles: a limit of
  // 40 asks for 120. A negative limit counts as 0.
  request.resultWindow = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0)) * 3;
  request.batchingInterval = kBatchingInterval;
  auto made = index_.makeQuery(std::move(request));
  if (std::holds_alternative<FileQueryError>(made)) {
    completion({});
    return;
  }
  query_ = std::get<std::unique_ptr<FileMetadataQuery>>(std::move(made));
  // Set before start(), since deliver() drops a batch that finds no completion.
  completion_ = std::move(completion);
  resultLimit_ = limit;
  // The query belongs to this searcher and stops when it does, so the handlers never outlive it.
  query_->start(FileMetadataQuery::Handlers{[this] { deliver(false); }, [this] { deliver(true); }});
}

void FileSearcher::stop() {
  if (query_) query_->stop();
  // A query that is delivering right now is destroyed once its handler has returned.
  query_.reset();
  completion_ = nullptr;
}

void FileSearcher::deliver(bool final) {
  if (!query_ || !completion_) return;
  FileMetadataQuery* query = query_.get();
  const std::uint64_t search = searches_;
  query->disableUpdates();
  const std::size_t limit = static_cast<std::size_t>(std::max<std::int64_t>(resultLimit_, 0));
  // With a limit of 40 and 200 results, at most the first 120 are looked at, and the loop ends
  // sooner once 40 items are found.
  const std::size_t looked = std::min(limit * 3, query->resultCount());
  std::vector<SearchItem> items;
  for (std::size_t i = 0; i < looked && items.size() < limit; ++i) {
    const FileMetadataItem result = query->result(i);
    if (!result.path) continue;
    if (isInsideBundle(*result.path)) continue;
    items.push_back(foundItem(result, *result.path));
  }
  query->enableUpdates();
  // The completion may start another search; this one is finished only if it is still running.
  const Completion completion = completion_;
  // Called through the local copy, because a stop() or search() made inside it replaces
  // completion_ and may destroy the query.
  completion(std::move(items));
  if (final && searches_ == search) stop();
}

SearchItem FileSearcher::foundItem(const FileMetadataItem& result, const std::string& path) const {
  SearchItem item;
  item.id = path;
  item.title = result.displayName ? *result.displayName : path::lastPathComponent(path);
  item.subtitle = path::abbreviatingWithTilde(path::deletingLastPathComponent(path), home_);
  const auto& tree = result.contentTypeTree;
  item.kind = std::find(tree.begin(), tree.end(), "public.folder") != tree.end() ? ItemKind::folder : ItemKind::file;
  item.path = path;
  item.isValid = true;
  return item;
}

}  // namespace vesk
