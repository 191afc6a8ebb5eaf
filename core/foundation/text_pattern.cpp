/*
 * Compiles the expression once and gives each search its own matcher, so the const searches leave
 * the stored pattern unchanged.
 */
#include "foundation/text_pattern.hpp"

namespace vesk {

TextPattern::TextPattern(std::string_view source, std::uint32_t flags) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  pattern_.reset(icu::RegexPattern::compile(
      icu::UnicodeString::fromUTF8(icu::StringPiece(source.data(), static_cast<std::int32_t>(source.size()))), flags,
      parseError, status));
  // The null pointer is what records a failed compile: found() tests it before use.
  if (U_FAILURE(status)) pattern_.reset();
}

bool TextPattern::found(const icu::UnicodeString& text) const {
  if (!pattern_) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexMatcher> matcher(pattern_->matcher(text, status));
  if (U_FAILURE(status)) return false;
  const bool result = matcher->find(status);
  // A search that ends in an ICU error counts as not found.
  return U_SUCCESS(status) && result;
}

bool TextPattern::found(std::string_view utf8) const {
  return found(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size()))));
}

}  // namespace vesk
