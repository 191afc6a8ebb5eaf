#pragma once
// How the launcher reads typed text: an ordinary search, a file to open, a file to find and
// reveal, text inside files, or a path to walk; plus the metadata-index query strings with
// which the file search looks for names and contents.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

enum class QueryMode { standard, openFile, findFile, contents, navigate };

struct ParsedQuery {
  QueryMode mode = QueryMode::standard;
  std::string term;                     // what is searched for, the mode's prefix removed
  std::string keyword;                  // term before its first space, lower-cased (all of term without a space)
  std::optional<std::string> argument;  // term after its first space, unchanged

  ParsedQuery() = default;
  // Splits `term` at its first space (U+0020; tabs do not split).
  ParsedQuery(QueryMode mode, std::string term);

  bool operator==(const ParsedQuery&) const = default;
};

namespace QueryParser {

ParsedQuery parse(std::string_view typed);

// One clause per space-separated word of `term`, joined with " && ":
// attribute == "word*"cdw. Nothing when the term has no words.
std::optional<std::string> spotlightQuery(std::string_view term, std::string_view attribute);
// spotlightQuery over kMDItemTextContent.
std::optional<std::string> contentsQuery(std::string_view term);

}  // namespace QueryParser

}  // namespace vesk
