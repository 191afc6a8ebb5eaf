#pragma once
// The launcher's file and folder search over the file metadata index. The launcher controller
// owns one and starts a search for each keystroke that asks for files; found items arrive on
// the main thread, in batches while the index gathers and a last time when it is done. At most
// one search runs: a new one stops the previous. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/path_text.hpp"
#include "platform/file_metadata_query.hpp"
#include "search/file_category.hpp"
#include "search/search_item.hpp"
#include "search/search_settings.hpp"

namespace vesk {

class FileSearcher {
 public:
  // Every delivery carries the complete list found so far, at most `limit` items.
  using Completion = std::function<void(std::vector<SearchItem> items)>;

  // `home` is abbreviated to "~" in the subtitles.
  explicit FileSearcher(FileMetadataSearch& index, std::string home = path::homeDirectory());
  ~FileSearcher() { stop(); }
  FileSearcher(const FileSearcher&) = delete;
  FileSearcher& operator=(const FileSearcher&) = delete;

  // A term without words, or a query the index cannot read, completes with an empty list
  // before this returns. Settings give the scopes (fileScopes, "~" allowed) and the
  // categories (fileCategories).
  void search(std::string_view term, bool contents, const SearchSettings& settings, std::int64_t limit,
              Completion completion);
  // After this the completion of the running search is never called again.
  void stop();

  bool isRunning() const { return query_ != nullptr; }

  // The query text's tail that restricts it to the selected categories ("" for everything).
  static std::string categoryClause(const std::vector<FileCategory>& categories);

 private:
  void deliver(bool final);
  SearchItem foundItem(const FileMetadataItem& result, const std::string& path) const;

  FileMetadataSearch& index_;
  std::string home_;
  std::unique_ptr<FileMetadataQuery> query_;
  Completion completion_;
  std::int64_t resultLimit_ = 40;
  std::uint64_t searches_ = 0;  // tells a search from the one its completion may have started
};

}  // namespace vesk
