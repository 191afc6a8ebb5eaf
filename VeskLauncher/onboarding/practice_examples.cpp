#include "onboarding/practice_examples.hpp"

#include "foundation/text.hpp"
#include "foundation/text_pattern.hpp"
#include "search/character_prefix.hpp"
#include "search/key_combo.hpp"

namespace vesk {

namespace {
// The example texts that name a key; they outlive the views into them.
const std::string calculatesDetail = "calculates; " + keyText(KeyCode::returnKey) + " copies it";
}  // namespace

const std::array<PracticeExample, 6> practiceExamples = {{
    {"saf", "opens Safari, and Vesk learns you like it"},
    {"' report", "searches files only"},
    {"12*7", calculatesDetail},
    {"clip", "opens your clipboard history"},
    {"~/", "browses your home folder"},
    {";date", "expands in any app to today\u2019s date"},
}};

namespace {

bool lowerBegins(std::string_view text, std::string_view prefix) {
  return beginsWithCharacters(text::lowercased(text), prefix);
}

}  // namespace

bool looksLikeArithmetic(std::string_view text) {
  static const TextPattern onlyArithmetic(R"(^[0-9\s.+\-*/()^%]+$)");
  static const TextPattern digitThenOperator(R"([0-9]\s*[+\-*/^%])");
  const icu::UnicodeString utf16 =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  return onlyArithmetic.found(utf16) && digitThenOperator.found(utf16);
}

bool matchesExample(std::string_view query, std::string_view example) {
  static const TextPattern filesQuery(R"(^'\s*\S)");
  if (example == "saf") return lowerBegins(query, "saf");
  if (example == "' report") return filesQuery.found(query);
  if (example == "12*7") return looksLikeArithmetic(query);
  if (example == "clip") return lowerBegins(query, "clip");
  if (example == "~/") return beginsWithCharacters(query, "~") || beginsWithCharacters(query, "/");
  if (example == ";date") return beginsWithCharacters(query, ";d");
  return false;
}

bool markTriedExample(std::set<std::string>& tried, std::string_view query) {
  for (const PracticeExample& example : practiceExamples) {
    if (matchesExample(query, example.query)) return tried.insert(std::string(example.query)).second;
  }
  return false;
}

}  // namespace vesk
