#pragma once
// The web searches as the launcher offers them: a row per enabled search to rank (found by
// its keyword), the keyword that answers with one search's row, the Google mode's section
// and the searches the launcher falls back on. Main thread only, as the engine that holds it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/item_catalog.hpp"
#include "search/launcher_results.hpp"
#include "search/ranker.hpp"
#include "search/web_search.hpp"

namespace vesk {

class WebSearchSource {
 public:
  // The searches in the settings' order, enabled or not; `showFallbacks` as the settings say.
  void set(const std::vector<WebSearch>& searches, bool showFallbacks);
  const ItemCatalog& items() const { return items_; }

  // The enabled search whose keyword is `lowercased`, the first of several.
  const WebSearch* forKeyword(std::string_view lowercased) const;

  // The rows among `rows` (web-search rows) matched well enough to be offered.
  static std::vector<RankedResult> strongRows(std::vector<RankedResult> rows);
  std::vector<RankedResult> strongMatches(const Ranker& ranker, const QueryText& query, const LearnedBoosts& boosts,
                                          int limit) const;
  // The web searches to fall back on, after `results`. Nothing when fallbacks are switched
  // off and there are no `results`.
  std::optional<ResultSection> fallbackSection(std::string_view term, std::vector<RankedResult> results,
                                               bool nothingElse) const;
  // The Google mode: the search with id "google", enabled or not, or the built-in one.
  ResultSection modeSection(const std::string& trimmed) const;

 private:
  std::vector<WebSearch> searches_;
  std::vector<std::string> keywords_;  // lower-cased, one per search
  ItemCatalog items_;
  bool showFallbacks_ = true;
};

}  // namespace vesk
