#pragma once
// A regular expression (ICU syntax, Unicode classes: \s is any White_Space) compiled once and
// then searched for in many texts. A pattern may be shared by threads: every search makes a
// matcher of its own. A source that does not compile is found nowhere.
#include <cstdint>
#include <memory>
#include <string_view>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace vesk {

class TextPattern {
 public:
  // `flags` are ICU's (UREGEX_CASE_INSENSITIVE and the like).
  explicit TextPattern(std::string_view source, std::uint32_t flags = 0);

  // Whether the pattern is found anywhere in the text (anchors say where it must be).
  bool found(const icu::UnicodeString& text) const;
  bool found(std::string_view utf8) const;

 private:
  std::unique_ptr<icu::RegexPattern> pattern_;
};

}  // namespace vesk
