#pragma once
// Keyword web searches: "g red fox" offers a row that opens the filled-in address.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "search/search_item.hpp"

namespace vesk {

struct WebSearch {
  std::string id;       // the row's id is "web:" + id
  std::string keyword;  // typed first to pick this search
  std::string name;     // shown in row titles
  std::string url;      // every "{query}" is replaced by the percent-encoded query
  bool isEnabled = true;
  bool isFallback = false;

  // The eight built-in searches, built once.
  static const std::vector<WebSearch>& defaults();

  // The template filled with `query`, when the result is a well-formed URL.
  // (Named urlFor because `url` is the template field.)
  std::optional<std::string> urlFor(std::string_view query) const;
  // The launcher row for `query`; a blank query gives a row that only explains the keyword.
  SearchItem item(std::string_view query) const;

  bool operator==(const WebSearch&) const = default;
};

// Every one of the six keys is required.
void to_json(nlohmann::json& j, const WebSearch& search);
void from_json(const nlohmann::json& j, WebSearch& search);

}  // namespace vesk
