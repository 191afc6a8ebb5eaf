// Splitting template text into literal runs and placeholders.
//
// A "{" opens a placeholder only when the text up to the first "}" after it is one; when it is
// not, the "{" is literal and scanning goes on with the next character. Looking for that "}"
// afresh at every "{", and reading the whole body each time, would take quadratic time on
// text such as "{a{a{a…". So the search for "}" only ever moves forward, through the text
// once, and a body that is no placeholder is recognised from its first few characters (a known
// name is short); only a body that is a placeholder is read whole, and it is then consumed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "content/snippet_template.hpp"
#include "foundation/text.hpp"

namespace vesk::SnippetTemplate {

namespace {

// The user-perceived characters of a text, found once and reached by index. A text that is
// ASCII without CR LF, the usual template, needs no table: character k is byte k. Any other
// text keeps where each character starts, four bytes a character.
class Characters {
 public:
  explicit Characters(std::string_view text) : text_(text), count_(text.size()) {
    bool plain = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                 text.find("\r\n") == std::string_view::npos;
    if (plain) return;
    text::forEachCharacter(text, [&](std::string_view character) {
      starts_.push_back(static_cast<std::uint32_t>(character.data() - text.data()));
    });
    count_ = starts_.size();
    byBytes_ = false;
  }

  std::size_t size() const { return count_; }

  std::string_view operator[](std::size_t k) const {
    if (byBytes_) return text_.substr(k, 1);
    std::size_t end = k + 1 < count_ ? starts_[k + 1] : text_.size();
    return text_.substr(starts_[k], end - starts_[k]);
  }

 private:
  std::string_view text_;
  std::size_t count_;
  bool byBytes_ = true;
  std::vector<std::uint32_t> starts_;
};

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
constexpr std::size_t kLongestName = std::max_element(kNames.begin(), kNames.end(), [](const auto& a, const auto& b) {
                                       return a.name.size() < b.name.size();
                                     }) -> name.size();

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
      return Token::withArgument(known->kind,
                                 hasArgument ? std::optional(joined(characters, argumentBegin, end)) : std::nullopt);
    case ArgumentUse::ignored: return Token::plain(known->kind);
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
  Characters characters(body);
  return placeholder(characters, 0, characters.size());
}

std::vector<Token> tokenize(std::string_view templateText) {
  Characters characters(templateText);
  const std::size_t count = characters.size();

  // The first "}" at or after a position. Scanning asks for positions that never go down,
  // so the text is searched for "}" once in all.
  std::size_t knownClose = 0;  // the first "}" at or after the last position asked, or count
  std::size_t searched = 0;    // where the search for "}" goes on
  auto firstClose = [&](std::size_t from) {
    if (knownClose < from) {
      searched = std::max(searched, from);
      while (searched < count && characters[searched] != "}") ++searched;
      knownClose = searched;
    }
    return knownClose < count ? knownClose : kNowhere;
  };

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
    if (character == "{" && firstClose(i + 1) != kNowhere) {
      std::size_t close = firstClose(i + 1);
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
