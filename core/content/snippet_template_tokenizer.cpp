// Splitting template text into literal runs and placeholders.
//
// A "{" opens a placeholder only when the text up to the first "}" after it is one; when it is
// not, the "{" is literal and scanning goes on with the next character. Looking for that "}"
// afresh at every "{", and reading the whole body each time, would take quadratic time on
// text such as "{a{a{a…". So the first "}" after every position is found once, up front,
// and a body that is no placeholder is recognised from its first few characters (a known
// name is short); only a body that is a placeholder is read whole, and it is then consumed.
#include <algorithm>
#include <array>
#include <utility>

#include "content/snippet_template.hpp"
#include "foundation/text.hpp"

namespace vesk::SnippetTemplate {

namespace {

// The user-perceived characters of a text, as views into it.
using Characters = std::vector<std::string_view>;

Characters charactersOf(std::string_view text) {
  Characters characters;
  text::forEachCharacter(text, [&](std::string_view character) { characters.push_back(character); });
  return characters;
}

constexpr std::size_t kNowhere = std::string::npos;

// What a placeholder name does with the text after its ":".
enum class ArgumentUse { kept, ignored, uuidOnly, fillField };

struct PlaceholderName {
  std::string_view name;
  Token::Kind kind;
  ArgumentUse argument;
};

constexpr std::array<PlaceholderName, 12> kNames{{
    {"date", Token::Kind::date, ArgumentUse::kept},
    {"time", Token::Kind::time, ArgumentUse::kept},
    {"datetime", Token::Kind::dateTime, ArgumentUse::ignored},
    {"isodate", Token::Kind::isoDate, ArgumentUse::kept},
    {"weekday", Token::Kind::weekday, ArgumentUse::ignored},
    {"month", Token::Kind::month, ArgumentUse::ignored},
    {"year", Token::Kind::year, ArgumentUse::ignored},
    {"clipboard", Token::Kind::clipboard, ArgumentUse::ignored},
    {"cursor", Token::Kind::cursor, ArgumentUse::ignored},
    {"uuid", Token::Kind::uuid, ArgumentUse::ignored},
    {"random", Token::Kind::uuid, ArgumentUse::uuidOnly},
    {"fill", Token::Kind::fill, ArgumentUse::fillField},
}};

// Lower-casing maps only ASCII letters and the Kelvin sign to ASCII letters, one character
// each, so a name of more characters than the longest known one is never known.
constexpr std::size_t kLongestName =
    std::max_element(kNames.begin(), kNames.end(), [](const auto& a, const auto& b) {
      return a.name.size() < b.name.size();
    })->name.size();

std::string joined(const Characters& characters, std::size_t begin, std::size_t end) {
  std::string result;
  for (std::size_t k = begin; k < end; ++k) result += characters[k];
  return result;
}

std::size_t firstOf(const Characters& characters, std::string_view character, std::size_t begin, std::size_t end) {
  for (std::size_t k = begin; k < end; ++k) {
    if (characters[k] == character) return k;
  }
  return kNowhere;
}

// The placeholder whose body is characters[begin, end). A body that is none is turned down
// after reading at most kLongestName + 1 of its characters.
std::optional<Token> placeholder(const Characters& characters, std::size_t begin, std::size_t end) {
  std::size_t colon = firstOf(characters, ":", begin, std::min(end, begin + kLongestName + 1));
  std::size_t nameEnd = colon == kNowhere ? end : colon;
  if (nameEnd - begin > kLongestName) return std::nullopt;
  std::string name = text::lowercased(joined(characters, begin, nameEnd));
  auto known = std::find_if(kNames.begin(), kNames.end(), [&](const auto& entry) { return entry.name == name; });
  if (known == kNames.end()) return std::nullopt;

  bool hasArgument = colon != kNowhere;
  std::size_t argumentBegin = hasArgument ? colon + 1 : end;
  switch (known->argument) {
    case ArgumentUse::kept:
      return Token::withArgument(known->kind, hasArgument ? std::optional(joined(characters, argumentBegin, end))
                                                          : std::nullopt);
    case ArgumentUse::ignored:
      return Token::plain(known->kind);
    case ArgumentUse::uuidOnly:
      if (end - argumentBegin != 4 || text::lowercased(joined(characters, argumentBegin, end)) != "uuid") {
        return std::nullopt;
      }
      return Token::plain(known->kind);
    case ArgumentUse::fillField: {
      if (argumentBegin == end) return std::nullopt;
      std::size_t equals = firstOf(characters, "=", argumentBegin, end);
      if (equals == kNowhere) return Token::fill(joined(characters, argumentBegin, end), "");
      return Token::fill(joined(characters, argumentBegin, equals), joined(characters, equals + 1, end));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Token> parsePlaceholder(std::string_view body) {
  Characters characters = charactersOf(body);
  return placeholder(characters, 0, characters.size());
}

std::vector<Token> tokenize(std::string_view templateText) {
  Characters characters = charactersOf(templateText);
  const std::size_t count = characters.size();

  // nextClose[k]: the first "}" at or after position k.
  std::vector<std::size_t> nextClose(count + 1, kNowhere);
  for (std::size_t k = count; k-- > 0;) nextClose[k] = characters[k] == "}" ? k : nextClose[k + 1];

  std::vector<Token> tokens;
  std::string literal;
  std::size_t i = 0;
  while (i < count) {
    std::string_view character = characters[i];
    bool nextIsSame = i + 1 < count && characters[i + 1] == character;
    if ((character == "{" || character == "}") && nextIsSame) {
      literal += character;
      i += 2;
      continue;
    }
    if (character == "{" && nextClose[i + 1] != kNowhere) {
      std::size_t close = nextClose[i + 1];
      if (auto token = placeholder(characters, i + 1, close)) {
        if (!literal.empty()) tokens.push_back(Token::literal(std::exchange(literal, {})));
        tokens.push_back(std::move(*token));
        i = close + 1;
        continue;
      }
    }
    literal += character;
    ++i;
  }
  if (!literal.empty()) tokens.push_back(Token::literal(std::move(literal)));
  return tokens;
}

}  // namespace vesk::SnippetTemplate
