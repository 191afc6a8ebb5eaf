#pragma once
// Decides whether one file satisfies a parsed metadata query. Contents are read only when a
// caller supplies them; until then a comparison of contents is unknown, so a query can turn a
// file away before anything is read. Pure; any thread.
#include <string_view>

#include "platform/file_index/metadata_predicate.hpp"
#include "platform/file_index/pattern_match.hpp"

namespace vesk::fileindex {

enum class Truth { no, yes, unknown };

// A file's text, folded on request in whatever modes the query asks for.
class FileText {
 public:
  virtual ~FileText() = default;
  virtual FoldedView folded(FoldMode mode) = 0;
};

struct FileFacts {
  std::string_view name;  // as stored
  FoldedView foldedName;  // folded ignoring case and diacritics, as the index keeps it
  ContentTypeSet tree = 0;
  ContentTypeSet primary = 0;
  FileText* text = nullptr;  // none: contents unknown
};

inline constexpr FoldMode kIndexFold{true, true};

Truth evaluate(const MetadataPredicate& predicate, const FileFacts& file);

}  // namespace vesk::fileindex
