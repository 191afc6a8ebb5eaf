/*
 * Reads a query text into a predicate tree by recursive descent over a single cursor, at_. Each
 * level calls the one that binds tighter: "||" joins groups of "&&", which join comparisons or
 * parenthesised queries. A failure at any depth is thrown as ParseFailure and becomes a
 * FileQueryError in parseMetadataQuery().
 */
#include "platform/file_index/metadata_query_parser.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/file_index/pattern_match.hpp"

namespace vesk::fileindex {

namespace {

struct AttributeName {
  std::string_view name;
  MetadataAttribute attribute;
};

// One name is the beginning of another, but the order here does not matter: the parser reads the
// whole identifier and compares it for equality.
constexpr std::array<AttributeName, 4> kAttributes = {{
    {"kMDItemDisplayName", MetadataAttribute::displayName},
    {"kMDItemTextContent", MetadataAttribute::textContent},
    {"kMDItemContentTypeTree", MetadataAttribute::contentTypeTree},
    {"kMDItemContentType", MetadataAttribute::contentType},
}};

struct ParseFailure {
  std::string message;
};

bool isIdentifierCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  MetadataPredicate parseWhole() {
    MetadataPredicate predicate = parseAny();
    skipSpaces();
    if (at_ < text_.size()) fail("unexpected text");
    return predicate;
  }

 private:
  // The position is at_ plus one, counted in bytes, so an empty query fails at character 1.
  [[noreturn]] void fail(std::string_view what) {
    throw ParseFailure{"The file search query cannot be read: " + std::string(what) + " at character " +
                       std::to_string(at_ + 1) + "."};
  }

  void skipSpaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n')) ++at_;
  }

  // Spaces are skipped even when the token does not match; the cursor passes the token only on a
  // match. at_ never goes beyond the text's size, which keeps substr() from throwing.
  bool take(std::string_view token) {
    skipSpaces();
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }

  // A lone operand is returned unwrapped, so a single comparison gets no group around it. "a && b
  // || c" becomes any{all{a, b}, c}.
  static MetadataPredicate combined(MetadataPredicate::Kind kind, std::vector<MetadataPredicate> operands) {
    if (operands.size() == 1) return std::move(operands.front());
    MetadataPredicate predicate;
    predicate.kind = kind;
    predicate.operands = std::move(operands);
    return predicate;
  }

  MetadataPredicate parseAny() {
    std::vector<MetadataPredicate> operands;
    operands.push_back(parseAll());
    while (take("||")) operands.push_back(parseAll());
    return combined(MetadataPredicate::Kind::any, std::move(operands));
  }

  MetadataPredicate parseAll() {
    std::vector<MetadataPredicate> operands;
    operands.push_back(parseOperand());
    while (take("&&")) operands.push_back(parseOperand());
    return combined(MetadataPredicate::Kind::all, std::move(operands));
  }

  MetadataPredicate parseOperand() {
    if (take("(")) {
      MetadataPredicate inner = parseAny();
      if (!take(")")) fail("a closing parenthesis is missing");
      return inner;
    }
    MetadataPredicate predicate;
    predicate.comparison = parseComparison();
    return predicate;
  }

  MetadataComparison parseComparison() {
    skipSpaces();
    const std::size_t start = at_;
    while (at_ < text_.size() && isIdentifierCharacter(text_[at_])) ++at_;
    const std::string_view name = text_.substr(start, at_ - start);
    if (name.empty()) {
      if (at_ >= text_.size()) fail("an attribute name is missing");
      fail("an attribute name is expected");
    }
    MetadataComparison comparison;
    const auto known =
        std::find_if(kAttributes.begin(), kAttributes.end(), [&](const AttributeName& a) { return a.name == name; });
    if (known == kAttributes.end()) {
      // Moved back so that the message points at the start of the name, not past its end.
      at_ = start;
      fail("the attribute " + std::string(name) + " is not one the file index knows");
    }
    comparison.attribute = known->attribute;
    if (take("==")) {
      comparison.negated = false;
    } else if (take("!=")) {
      comparison.negated = true;
    } else {
      fail("\"==\" or \"!=\" is expected");
    }
    comparison.pattern = parsePattern();
    if (comparison.attribute == MetadataAttribute::contentTypeTree ||
        comparison.attribute == MetadataAttribute::contentType) {
      // Type names are matched once here, folded as the pattern is, and kept as bits: matches at 0
      // and 3 give 1 + 8 = 9. Negation is not applied, so for "!=" the bits still mean the types
      // that match.
      for (std::size_t i = 0; i < kContentTypeNames.size(); ++i) {
        const FoldedText name = foldText(kContentTypeNames[i], comparison.pattern.mode);
        if (matchesPattern(comparison.pattern, FoldedView{name.text, name.wordStarts, 0})) comparison.types |= 1u << i;
      }
    }
    return comparison;
  }

  MetadataPattern parsePattern() {
    skipSpaces();
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) fail("a quoted pattern is expected");
    const char quote = text_[at_++];
    // Starts with one piece, and each bare "*" opens another, so n wildcards give n + 1 pieces,
    // empty ones included. An escaped star is an ordinary character of its piece.
    std::vector<std::string> raw(1);
    bool closed = false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == quote) {
        closed = true;
        break;
      }
      if (c == '*') {
        raw.emplace_back();
      } else if (c == '\\') {
        // A backslash at the very end leaves the pattern unclosed and is reported as that.
        if (at_ >= text_.size()) break;
        const char escaped = text_[at_];
        if (escaped != '\\' && escaped != '"' && escaped != '*' && escaped != '\'') fail("an unknown escape");
        raw.back() += escaped;
        ++at_;
      } else {
        raw.back() += c;
      }
    }
    if (!closed) fail("a quoted pattern is not closed");
    MetadataPattern pattern;
    // Modifiers must touch the closing quote. After a space they are not read here, and parsing
    // fails later on the leftover letters.
    while (at_ < text_.size() && isIdentifierCharacter(text_[at_])) {
      switch (text_[at_]) {
        case 'c': pattern.mode.caseInsensitive = true; break;
        case 'd': pattern.mode.diacriticInsensitive = true; break;
        case 'w': pattern.wordBased = true; break;
        default: fail("an unknown modifier");
      }
      ++at_;
    }
    // Folding waits until now because the modifiers that set its mode come after the text.
    for (const std::string& piece : raw) pattern.pieces.push_back(foldText(piece, pattern.mode).text);
    // Patterns of two pieces are left alone: "*"w is {"", ""}, and dropping one would leave a
    // single empty piece with no wildcard.
    if (pattern.wordBased && pattern.pieces.size() > 2 && pattern.pieces.front().empty())
      pattern.pieces.erase(pattern.pieces.begin());
    return pattern;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::variant<MetadataPredicate, FileQueryError> parseMetadataQuery(std::string_view text) {
  // Only ParseFailure is turned into an error value; other exceptions, such as a failed
  // allocation, pass through to the caller.
  try {
    return Parser(text).parseWhole();
  } catch (const ParseFailure& failure) {
    return FileQueryError{failure.message};
  }
}

}  // namespace vesk::fileindex
