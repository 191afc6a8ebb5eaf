/*
 * Derives display strings and filter results from snippets without keeping any state. Both
 * previews go through rendered(), which fills the template from the given context, and differ in
 * how they treat line breaks and an empty result.
 */
#include "settings/panes/snippets/snippet_texts.hpp"

#include "content/snippet_template.hpp"
#include "content/template_date_format.hpp"
#include "foundation/text.hpp"

namespace vesk {
namespace {

const char* const kClipboardStandIn = "\u2039clipboard\u203A";

std::string rendered(const std::string& content, const PreviewContext& context) {
  SnippetTemplate::Context templateContext{context.date, kClipboardStandIn, {}, context.locale, context.timeZone};
  return SnippetTemplate::render(content, templateContext).text;
}

// Only the field is lowercased here; the caller must pass a needle that is lowercased already.
bool holds(const std::string& field, const std::string& loweredNeedle) {
  return text::lowercased(field).find(loweredNeedle) != std::string::npos;
}

}  // namespace

std::vector<std::size_t> filteredSnippets(const std::vector<Snippet>& snippets, std::string_view filter) {
  const std::string query = text::trimmedSpacesAndTabs(filter);
  const std::string needle = text::lowercased(query);
  std::vector<std::size_t> found;
  found.reserve(query.empty() ? snippets.size() : 0);
  for (std::size_t index = 0; index < snippets.size(); ++index) {
    const Snippet& snippet = snippets[index];
    // The keyword is matched without the collection's prefix and suffix: with prefix ";" and
    // keyword "sig", the filter "sig" finds the snippet, but ";sig" does so only if the name or
    // content holds it.
    if (query.empty() || holds(snippet.name, needle) || holds(snippet.keyword, needle) ||
        holds(snippet.content, needle)) {
      found.push_back(index);
    }
  }
  return found;
}

PreviewContext currentPreviewContext() { return {Date::now(), currentLocaleIdentifier(), currentTimeZoneIdentifier()}; }

std::string rowPreview(const std::string& content, const PreviewContext& context) {
  std::string line = rendered(content, context);
  // Line breaks are replaced one for one, so "a\n\nb" becomes "a", two spaces, "b", and a lone
  // line break gives " " rather than "Empty".
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  return line.empty() ? "Empty" : line;
}

std::string editorPreview(const std::string& content, const PreviewContext& context) {
  const std::string shown = rendered(content, context);
  return shown.empty() ? " " : shown;
}

PreviewHeading previewHeading(const SnippetCollection& collection, const Snippet& snippet) {
  if (snippet.keyword.empty()) return {"Preview", "", ""};
  return {"Preview \u00B7 what ", collection.prefix + snippet.keyword + collection.suffix, " expands to"};
}

Snippet insertToken(Snippet snippet, std::string_view token) {
  snippet.content += token;
  return snippet;
}

std::string emptyListText(const std::vector<Snippet>& all) {
  return all.empty() ? "No snippets yet. Press + to add one." : "No matches";
}

}  // namespace vesk
