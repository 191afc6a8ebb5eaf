#pragma once
// The texts the snippet list and the snippet editor derive from a snippet: which snippets a
// filter finds, the one-line previews, the preview heading and appending a placeholder token.
// Plain values, no Qt; any thread. Dates use the locale and time zone given.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "content/snippet.hpp"
#include "foundation/date.hpp"

namespace vesk {

// The placeholders the editor's chips append, in their order.
inline constexpr std::array<std::string_view, 10> insertableTokens = {
    "{date}",    "{time}",      "{datetime}", "{isodate}",   "{date:yyyy-MM-dd}",
    "{weekday}", "{clipboard}", "{cursor}",   "{fill:Name}", "{uuid}"};

// Where in `snippets` the ones lie whose name, keyword or content holds the filter (trimmed of
// spaces and tabs; upper and lower case count as equal, accents do not), in their order. A
// blank filter keeps all.
std::vector<std::size_t> filteredSnippets(const std::vector<Snippet>& snippets, std::string_view filter);

// Where a preview is rendered: the moment, and the user's locale and time zone.
struct PreviewContext {
  Date date;
  std::string locale;
  std::string timeZone;
};

// Now, in the user's locale and time zone.
PreviewContext currentPreviewContext();

// The content rendered for a list row, on one line: "Empty" when it renders to nothing.
std::string rowPreview(const std::string& content, const PreviewContext& context);

// The content rendered for the editor's preview box: " " when it renders to nothing.
std::string editorPreview(const std::string& content, const PreviewContext& context);

// The preview's heading: "Preview", or "Preview · what ;sig expands to" split around the trigger.
struct PreviewHeading {
  std::string lead;     // "Preview" or "Preview · what "
  std::string trigger;  // empty when the snippet has no keyword
  std::string tail;     // " expands to" when there is a trigger
};
PreviewHeading previewHeading(const SnippetCollection& collection, const Snippet& snippet);

// The snippet's content with `token` appended, whatever the caret's place.
Snippet insertToken(Snippet snippet, std::string_view token);

// The hint under the list when no row is visible.
std::string emptyListText(const std::vector<Snippet>& all);

}  // namespace vesk
