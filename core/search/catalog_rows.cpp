/*
 * Maps web searches, clipboard entries, workflow entries and snippets to the common SearchItem
 * form. Titles and subtitles are shortened and put on one line for display, while the argument
 * holds what identifies or makes up the record: a clipboard entry's id, a snippet's full content.
 */
#include "search/catalog_rows.hpp"

#include "content/clipboard_kind.hpp"
#include "foundation/text.hpp"
#include "search/snippet_key.hpp"

namespace vesk::CatalogRows {
namespace {

// Both limits count characters, not bytes, so a cut never splits a multi-byte character.
constexpr std::size_t kClipboardTitleLength = 300;
constexpr std::size_t kSnippetPreviewLength = 80;

// A CR LF pair is one character and ends a line too: it is replaced whole.
std::string replacingLineFeeds(std::string_view text, std::string_view replacement) {
  // A CR LF pair contains a line feed too, so this shortcut misses neither kind of line end. A
  // lone CR is left as it is.
  if (text.find('\n') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  text::forEachCharacter(text, [&](std::string_view c) { out.append(c == "\n" || c == "\r\n" ? replacement : c); });
  return out;
}

}  // namespace

SearchItem webSearch(const WebSearch& search) {
  // Built for an empty query; the keywords are then replaced, so the row is found by its keyword
  // and nothing else the item may have listed.
  SearchItem row = search.item("");
  row.keywords = {search.keyword};
  return row;
}

// The text is cut before its line feeds are replaced, so a long entry is not walked in full. One
// character replaces one, so the title keeps within the limit.
SearchItem clipboard(const ClipboardItem& entry) {
  return SearchItem{
      .id = entry.searchID(),
      .title = replacingLineFeeds(text::prefixCharacters(entry.text, kClipboardTitleLength), " "),
      .subtitle = entry.sourceApp.value_or(""),
      .kind = ItemKind::clipboard,
      .path = std::nullopt,
      .argument = entry.id,
      .keywords = {},
      .autocomplete = std::nullopt,
      .symbolName = std::string(symbolName(entry.kind)),
      .isValid = true,
  };
}

// An entry that requires an argument is marked not valid, as its row alone is not enough to run
// it; completing to the keyword and a space leaves the field ready for the argument.
SearchItem workflow(const WorkflowEntry& entry) {
  return SearchItem{
      .id = entry.id(),
      .title = entry.title,
      // Separated by a space, a middle dot and a space.
      .subtitle = entry.subtitle.empty() ? "Workflow \u00B7 " + entry.keyword : entry.subtitle,
      .kind = ItemKind::workflow,
      .path = std::nullopt,
      .argument = std::nullopt,
      .keywords = {entry.keyword},
      .autocomplete = entry.keyword + " ",
      .symbolName = entry.symbolName,
      .isValid = entry.argument != ArgumentRequirement::required,
  };
}

std::vector<SearchItem> snippets(const SnippetCollection& collection) {
  std::vector<SearchItem> rows;
  if (!collection.isEnabled) return rows;
  for (const Snippet& snippet : collection.snippets) {
    if (!snippet.isEnabled) continue;
    // Absent when the collection yields no expansion for this snippet; the title then falls back
    // from the name to "Snippet", and the subtitle is the preview alone.
    const std::optional<std::string> trigger = collection.expansionText(snippet);
    // Line breaks shown as a space, the return symbol and a space.
    const std::string preview =
        text::prefixCharacters(replacingLineFeeds(snippet.content, " \u23CE "), kSnippetPreviewLength);
    // The order differs from clipboard(): here a line break grows to three characters, so it is
    // replaced before the cut, which keeps the preview within 80.
    SearchItem row{
        .id = SnippetKey{collection.id, snippet.id}.id(),
        .title = !snippet.name.empty() ? snippet.name : trigger.value_or("Snippet"),
        .subtitle = trigger ? *trigger + " \u00B7 " + preview : preview,
        .kind = ItemKind::snippet,
        .path = std::nullopt,
        .argument = snippet.content,
        .keywords = {},
        .autocomplete = std::nullopt,
        .symbolName = "text.quote",
        .isValid = true,
    };
    if (!snippet.keyword.empty()) row.keywords.push_back(snippet.keyword);
    // The bare keyword and the expansion text are both listed, so the snippet can be found by
    // either.
    if (trigger && !trigger->empty()) row.keywords.push_back(*trigger);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace vesk::CatalogRows
