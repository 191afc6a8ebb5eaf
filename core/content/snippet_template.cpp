/*
 * Fills in snippet templates and lists the fill-in fields they ask for. Both jobs walk the token
 * list from tokenize, so they agree on what counts as a placeholder. While rendering, each token's
 * value is appended to one output string in template order, with the date and time kinds going
 * through formatted, and the caret position is turned into a distance from the end once the text
 * is complete.
 */
#include "content/snippet_template.hpp"

#include <algorithm>
#include <unordered_set>

#include "foundation/text.hpp"
#include "foundation/uuid.hpp"

namespace vesk::SnippetTemplate {

namespace {

// The user's value for a fill-in field; a name typed in another but canonically equivalent
// spelling still finds it.
std::optional<std::string> fillValue(const std::map<std::string, std::string>& fills, const std::string& name) {
  // The exact spelling goes first, so it wins when the map also holds an equivalent one.
  if (auto exact = fills.find(name); exact != fills.end()) return exact->second;
  // The map compares bytes, so "é" as one code point and as "e" plus a combining accent are
  // different keys. The first equivalent key in map order wins.
  for (const auto& [key, value] : fills) {
    if (text::canonicallyEqual(key, name)) return value;
  }
  return std::nullopt;
}

// For date and time, a style word is tried before a pattern: {date:long} takes the long style,
// {date:d MMM} is a pattern, and {date} or {date:} falls back to the default style.
std::string formatted(const Token& token, const Context& context) {
  const DateFormatPlace place{context.locale, context.timeZone};
  const Date& date = context.date;
  const auto& argument = token.argument;
  bool hasPattern = argument && !argument->empty();
  switch (token.kind) {
    case Token::Kind::date:
      if (auto style = dateStyle(argument)) return formatDate(date, style, std::nullopt, place);
      if (hasPattern) return formatDate(date, *argument, place);
      return formatDate(date, DateStyle::mediumStyle, std::nullopt, place);
    case Token::Kind::time:
      if (auto style = dateStyle(argument)) return formatDate(date, std::nullopt, style, place);
      if (hasPattern) return formatDate(date, *argument, place);
      return formatDate(date, std::nullopt, DateStyle::shortStyle, place);
    case Token::Kind::isoDate:
      // A fixed locale keeps plain {isodate} the same for every user, though the day still depends
      // on the context's time zone.
      if (!argument) return formatDate(date, "yyyy-MM-dd", DateFormatPlace{"en_US_POSIX", context.timeZone});
      if (hasPattern) return formatDate(date, *argument, place);
      // Reached for an empty argument, as in {isodate:}; with neither style given the result is
      // empty text.
      return formatDate(date, std::nullopt, std::nullopt, place);
    case Token::Kind::dateTime: return formatDate(date, DateStyle::mediumStyle, DateStyle::shortStyle, place);
    case Token::Kind::weekday: return formatDate(date, "EEEE", place);
    case Token::Kind::month: return formatDate(date, "MMMM", place);
    case Token::Kind::year: return formatDate(date, "yyyy", place);
    default: return "";
  }
}

}  // namespace

Rendered render(std::string_view templateText, const Context& context) {
  std::string output;
  std::optional<std::size_t> caret;
  for (const Token& token : tokenize(templateText)) {
    switch (token.kind) {
      case Token::Kind::text: output += token.text; break;
      // An empty value given for the field still counts; the default is used only when no name
      // matches.
      case Token::Kind::fill: output += fillValue(context.fills, token.text).value_or(token.defaultValue); break;
      case Token::Kind::clipboard: output += context.clipboard; break;
      case Token::Kind::cursor:
        // Only the first {cursor} counts; later ones insert nothing and are ignored.
        if (!caret) caret = text::characterCount(output);
        break;
      case Token::Kind::uuid: output += newUUID(); break;
      default: output += formatted(token, context); break;
    }
  }
  Rendered rendered{std::move(output), std::nullopt};
  if (caret) {
    // For "Hi {cursor}there" the caret is 3 and the length 8, so the offset is 5. The min keeps
    // the unsigned subtraction from wrapping below zero.
    std::size_t length = text::characterCount(rendered.text);
    rendered.cursorOffsetFromEnd = length - std::min(*caret, length);
  }
  return rendered;
}

std::vector<FillField> fillFields(std::string_view templateText) {
  std::vector<FillField> fields;
  std::unordered_set<std::string> seen;  // names in canonical form
  for (const Token& token : tokenize(templateText)) {
    // The kind is tested first, so only fill names enter the set; insert reports false for a name
    // already seen.
    if (token.kind != Token::Kind::fill || !seen.insert(text::nfc(token.text)).second) continue;
    fields.push_back(FillField{token.text, token.defaultValue});
  }
  return fields;
}

std::optional<DateStyle> dateStyle(const std::optional<std::string>& argument) {
  if (!argument) return std::nullopt;
  std::string word = text::lowercased(*argument);
  if (word == "short") return DateStyle::shortStyle;
  if (word == "medium") return DateStyle::mediumStyle;
  if (word == "long") return DateStyle::longStyle;
  if (word == "full") return DateStyle::fullStyle;
  return std::nullopt;
}

}  // namespace vesk::SnippetTemplate
