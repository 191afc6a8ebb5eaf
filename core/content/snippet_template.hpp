#pragma once
// The snippet template language: literal text with placeholders in braces, such as
// {date:d MMMM yyyy}, {clipboard}, {fill:Name=default} or {cursor}. "{{" and "}}" stand for
// literal braces; a placeholder that is not understood stays in the text as typed.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/template_date_format.hpp"
#include "foundation/date.hpp"

namespace vesk::SnippetTemplate {

// The inputs of one rendering.
struct Context {
  Date date;                                 // the moment the date and time placeholders show
  std::string clipboard;                     // what {clipboard} inserts
  std::map<std::string, std::string> fills;  // fill-in values by field name
  std::string locale;                        // ICU locale identifier of all date formatting except plain {isodate}
  std::string timeZone;                      // time zone identifier of all date formatting

  bool operator==(const Context&) const = default;
};

// One piece of a template. Build tokens with the named constructors below.
struct Token {
  enum class Kind { text, date, time, isoDate, fill, dateTime, weekday, month, year, clipboard, cursor, uuid };

  Kind kind = Kind::text;
  std::string text;                     // the literal text, or a fill-in field's name
  std::optional<std::string> argument;  // what follows the ":" of {date:…}, {time:…}, {isodate:…}
  std::string defaultValue;             // a fill-in field's default

  static Token literal(std::string text) { return Token{Kind::text, std::move(text), std::nullopt, {}}; }
  static Token withArgument(Kind kind, std::optional<std::string> argument) {
    return Token{kind, {}, std::move(argument), {}};
  }
  static Token fill(std::string name, std::string defaultValue) {
    return Token{Kind::fill, std::move(name), std::nullopt, std::move(defaultValue)};
  }
  static Token plain(Kind kind) { return Token{kind, {}, std::nullopt, {}}; }

  bool operator==(const Token&) const = default;
};

struct FillField {
  std::string name;
  std::string defaultValue;

  bool operator==(const FillField&) const = default;
};

struct Rendered {
  std::string text;
  // User-perceived characters between the caret's place and the end of `text`; absent when
  // the template has no {cursor}.
  std::optional<std::size_t> cursorOffsetFromEnd;

  bool operator==(const Rendered&) const = default;
};

// The template filled in for `context`. Never fails.
Rendered render(std::string_view templateText, const Context& context);

// The template's fill-in fields, each name once, in order of first appearance; the first
// occurrence's default is the one offered.
std::vector<FillField> fillFields(std::string_view templateText);

// The template split into literal runs and placeholders. Takes time linear in the length of
// the text, whatever braces it holds.
std::vector<Token> tokenize(std::string_view templateText);

// The placeholder for the text between a pair of braces, or nothing when it is none.
std::optional<Token> parsePlaceholder(std::string_view body);

// "short", "medium", "long" or "full" in any case; nothing for anything else.
std::optional<DateStyle> dateStyle(const std::optional<std::string>& argument);

}  // namespace vesk::SnippetTemplate
