#pragma once
// A parsed file metadata query: comparisons of one attribute with a quoted pattern, combined
// with "and" and "or". Plain values; any thread.
#include <string>
#include <vector>

#include "platform/file_index/content_types.hpp"
#include "platform/file_index/text_fold.hpp"

namespace vesk::fileindex {

enum class MetadataAttribute {
  displayName,      // kMDItemDisplayName: the file name
  textContent,      // kMDItemTextContent: what the file holds
  contentTypeTree,  // kMDItemContentTypeTree: every type the file conforms to
  contentType,      // kMDItemContentType: the file's own type
};

// A quoted pattern: literal pieces with a wildcard between each two, folded in `mode`.
// "ab*" is {"ab", ""}; "*ab*" is {"", "ab", ""}. A word-based pattern starts at a word start
// of the value, so a leading wildcard adds nothing and is dropped ("*ab*"w reads as "ab*"w).
struct MetadataPattern {
  std::vector<std::string> pieces;
  FoldMode mode;
  bool wordBased = false;
  bool operator==(const MetadataPattern&) const = default;
};

struct MetadataComparison {
  MetadataAttribute attribute = MetadataAttribute::displayName;
  bool negated = false;  // "!=" rather than "=="
  MetadataPattern pattern;
  // For the two type attributes: the known types whose names the pattern matches.
  ContentTypeSet types = 0;
  bool operator==(const MetadataComparison&) const = default;
};

struct MetadataPredicate {
  enum class Kind { comparison, all, any };
  Kind kind = Kind::comparison;
  MetadataComparison comparison;            // for `comparison`
  std::vector<MetadataPredicate> operands;  // for `all` (and) and `any` (or)

  bool readsContents() const;
  bool operator==(const MetadataPredicate&) const = default;
};

}  // namespace vesk::fileindex
