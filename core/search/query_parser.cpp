/*
 * Sorts typed text into a mode and a term, and turns terms into metadata query strings. Paths are
 * recognised first, then the prefix table is tried, and what is left is a standard search; the
 * chosen term is then split into keyword and argument. Splitting works on whole characters, so a
 * space that carries a combining mark does not separate words.
 */
#include "search/query_parser.hpp"

#include <array>
#include <vector>

#include "foundation/text.hpp"
#include "search/character_prefix.hpp"

namespace vesk {

namespace {

// Splits at characters that are exactly one space (U+0020); a space that carries a
// combining mark is part of a word. Empty words are kept.
std::vector<std::string> splitAtSpaces(std::string_view text) {
  std::vector<std::string> words(1);
  text::forEachCharacter(text, [&](std::string_view c) {
    if (c == " ") {
      words.emplace_back();
    } else {
      words.back().append(c);
    }
  });
  return words;
}

struct PrefixRule {
  std::string_view prefix;  // compared with the lower-cased text
  QueryMode mode;
};

// The blank at the end of a word prefix is part of it, so "opening" does not begin with "open ".
constexpr std::array<PrefixRule, 5> kPrefixRules = {{
    {" ", QueryMode::openFile},
    {"'", QueryMode::openFile},
    {"open ", QueryMode::openFile},
    {"find ", QueryMode::findFile},
    {"in ", QueryMode::contents},
}};

// A "~" counts only alone or before "/", so "~bob" is not a path.
bool isPath(std::string_view typed) {
  return beginsWithCharacters(typed, "/") || typed == "~" || beginsWithCharacters(typed, "~/");
}

// The byte offset of the first character that is exactly one space.
std::optional<std::size_t> firstSpace(std::string_view text) {
  std::optional<std::size_t> found;
  std::size_t offset = 0;
  text::forEachCharacter(text, [&](std::string_view c) {
    if (!found && c == " ") found = offset;
    offset += c.size();
  });
  return found;
}

// Keeps a typed quote from ending the quoted value and a typed star from acting as a wildcard:
// a"b* becomes a\"b\*.
std::string escapedForMetadataQuery(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (char c : word) {
    if (c == '\\' || c == '"' || c == '*' || c == '\'') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

ParsedQuery::ParsedQuery(QueryMode mode, std::string term) : mode(mode), term(std::move(term)) {
  // The parameter of the same name has been moved from, so the body must read the member. "GH a b"
  // gives keyword "gh" and argument "a b"; "gh " gives an empty argument, not a missing one.
  const std::string_view whole = this->term;
  const auto space = firstSpace(whole);
  keyword = text::lowercased(whole.substr(0, space.value_or(whole.size())));
  if (space) argument = std::string(whole.substr(*space + 1));
}

namespace QueryParser {

ParsedQuery parse(std::string_view typed) {
  if (isPath(typed)) return ParsedQuery(QueryMode::navigate, std::string(typed));
  const std::string lowered = text::lowercased(typed);
  for (const auto& rule : kPrefixRules) {
    if (auto rest = droppingCharacterPrefix(typed, lowered, rule.prefix))
      return ParsedQuery(rule.mode, text::trimmedSpacesAndTabs(*rest));
  }
  return ParsedQuery(QueryMode::standard, std::string(typed));
}

std::optional<std::string> spotlightQuery(std::string_view term, std::string_view attribute) {
  std::string query;
  for (const std::string& word : splitAtSpaces(term)) {
    // Doubled or outer spaces produce empty words, whose clause would be a bare "*".
    if (word.empty()) continue;
    if (!query.empty()) query += " && ";
    query.append(attribute).append(" == \"").append(escapedForMetadataQuery(word)).append("*\"cdw");
  }
  if (query.empty()) return std::nullopt;
  return query;
}

std::optional<std::string> contentsQuery(std::string_view term) { return spotlightQuery(term, "kMDItemTextContent"); }

}  // namespace QueryParser

}  // namespace vesk
