/*
 * Builds a message row that is marked not valid and has no path, argument or keywords; its fixed
 * scores are those of listed rows, so it is ordered among them and not among fuzzy matches.
 */
#include "search/ranked_result.hpp"

namespace vesk {

RankedResult RankedResult::info(const std::string& key, const std::string& title, const std::string& symbol) {
  return RankedResult{
      .item =
          SearchItem{
              .id = "info:" + key,
              .title = title,
              .subtitle = "",
              .kind = ItemKind::action,
              .path = std::nullopt,
              .argument = std::nullopt,
              .keywords = {},
              .autocomplete = std::nullopt,
              .symbolName = symbol,
              .isValid = false,
          },
      .score = 10.0,
      .matchScore = 1.0,
      .learnedBoost = 0,
      .highlight = {},
  };
}

}  // namespace vesk
