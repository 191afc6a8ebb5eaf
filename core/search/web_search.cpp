/*
 * Turns a web search and a typed query into an address and a launcher row, and reads and writes
 * searches as JSON. The query is percent-encoded, put in place of the marks in the template, and
 * the result is checked as a whole. The row is built from that address, or explains the keyword
 * while the query is blank.
 */
#include "search/web_search.hpp"

#include "foundation/json_read.hpp"
#include "foundation/text.hpp"
#include "search/url_text.hpp"

namespace vesk {

namespace {

constexpr std::string_view kQueryMark = "{query}";

std::string filledTemplate(std::string_view urlTemplate, std::string_view query) {
  // A query that cannot be encoded is ill-formed UTF-8 and goes in raw. Its non-ASCII bytes then
  // make the URL check in urlFor refuse the address.
  const std::string encoded = percentEncodedQueryValue(query).value_or(std::string(query));
  std::string out;
  std::size_t start = 0;
  for (std::size_t mark = urlTemplate.find(kQueryMark); mark != std::string_view::npos;
       mark = urlTemplate.find(kQueryMark, start)) {
    out.append(urlTemplate.substr(start, mark - start)).append(encoded);
    // Searching goes on in the template behind the mark, so inserted text is never searched for
    // marks.
    start = mark + kQueryMark.size();
  }
  out.append(urlTemplate.substr(start));
  return out;
}

}  // namespace

// The two flags are isEnabled and isFallback. Google must stay first: WebSearchSource::modeSection
// takes the front entry as its Google search.
const std::vector<WebSearch>& WebSearch::defaults() {
  static const std::vector<WebSearch> searches = {
      {"google", "g", "Google", "https://www.google.com/search?q={query}", true, true},
      {"duckduckgo", "ddg", "DuckDuckGo", "https://duckduckgo.com/?q={query}", true, true},
      {"github", "gh", "GitHub", "https://github.com/search?q={query}", true, false},
      {"wikipedia", "wiki", "Wikipedia", "https://en.wikipedia.org/wiki/Special:Search?search={query}", true, true},
      {"youtube", "yt", "YouTube", "https://www.youtube.com/results?search_query={query}", true, false},
      {"maps", "maps", "OpenStreetMap", "https://www.openstreetmap.org/search?query={query}", true, false},
      {"dictionary", "define", "Wiktionary", "https://en.wiktionary.org/wiki/{query}", true, false},
      {"amazon", "amazon", "Amazon", "https://www.amazon.com.au/s?k={query}", true, false},
  };
  return searches;
}

std::optional<std::string> WebSearch::urlFor(std::string_view query) const {
  std::string filled = filledTemplate(url, query);
  if (!isWellFormedURL(filled)) return std::nullopt;
  return filled;
}

SearchItem WebSearch::item(std::string_view query) const {
  SearchItem row{
      .id = "web:" + id,
      .title = "Search " + name,
      .subtitle = "Type " + keyword + " followed by your search",
      .kind = ItemKind::webSearch,
      .path = std::nullopt,
      .argument = std::nullopt,
      .keywords = {},
      .autocomplete = keyword + " ",
      .symbolName = "magnifyingglass",
      .isValid = false,
  };
  // Spaces and tabs alone count as blank; otherwise the query is used untrimmed in the title and
  // the address.
  if (text::trimmedSpacesAndTabs(query).empty()) return row;
  row.title = "Search " + name + " for '" + std::string(query) + "'";
  row.isValid = true;
  if (auto address = urlFor(query)) {
    // The subtitle copies the address before the next line moves it away.
    row.subtitle = *address;
    row.argument = std::move(*address);
  } else {
    // No well-formed address: the row shows the unfilled template and its argument stays empty.
    row.subtitle = url;
  }
  return row;
}

void to_json(nlohmann::json& j, const WebSearch& search) {
  j = json{{"id", search.id},   {"keyword", search.keyword},     {"name", search.name},
           {"url", search.url}, {"isEnabled", search.isEnabled}, {"isFallback", search.isFallback}};
}

void from_json(const nlohmann::json& j, WebSearch& search) {
  requireObject(j, "a web search");
  // Assigned after the six reads, so if one of them throws, the target keeps its old value.
  search = WebSearch{
      .id = readRequired<std::string>(j, "id"),
      .keyword = readRequired<std::string>(j, "keyword"),
      .name = readRequired<std::string>(j, "name"),
      .url = readRequired<std::string>(j, "url"),
      .isEnabled = readRequired<bool>(j, "isEnabled"),
      .isFallback = readRequired<bool>(j, "isFallback"),
  };
}

}  // namespace vesk
