#pragma once
// The snippets as the launcher searches them: one catalog of every enabled snippet's row,
// grouped by collection, reached through the snippet keyword ("snip" unless the user changes
// it) or the snippet mode. Main thread only, as the engine that holds it.
#include <string>
#include <string_view>
#include <vector>

#include "content/snippet.hpp"
#include "search/catalog_rows.hpp"
#include "search/item_catalog.hpp"
#include "search/launcher_results.hpp"
#include "search/ranker.hpp"

namespace vesk {

class SnippetSource {
 public:
  SnippetSource() { setKeyword("snip"); }

  const ItemCatalog& items() const { return items_; }
  const std::vector<SnippetGroup>& groups() const { return groups_; }
  void set(const std::vector<SnippetCollection>& collections);

  const std::string& keyword() const { return keyword_; }
  void setKeyword(std::string keyword);
  // Whether a typed text's first word (lower-cased) is the keyword.
  bool isKeyword(std::string_view lowercased) const { return lowercased == lowercasedKeyword_; }

  // The rows for the keyword's argument: the first `limit` snippets for a blank argument,
  // else the best `limit` matches.
  std::vector<RankedResult> results(const Ranker& ranker, const std::string& argument, const LearnedBoosts& boosts,
                                    int limit) const;
  // The snippet mode's sections for the trimmed `term`, one per collection.
  std::vector<ResultSection> sections(const Ranker& ranker, std::string_view term) const;

 private:
  ItemCatalog items_;
  std::vector<SnippetGroup> groups_;
  std::string keyword_;
  std::string lowercasedKeyword_;
};

}  // namespace vesk
