/*
 * Wraps calculator answers as launcher rows, using the stored locale for both reading and writing.
 * row() evaluates arithmetic alone, while section() goes through Calculator::results() and so also
 * offers unit conversions. Both return nothing when the text gives no answer, which keeps the
 * calculator out of the list.
 */
#include "search/calculator_source.hpp"

#include "foundation/key_combo.hpp"
#include "search/calculator.hpp"
#include "search/listed_row.hpp"

namespace vesk {

std::optional<RankedResult> CalculatorSource::row(std::string_view term) const {
  const auto value = Calculator::evaluate(term, locale_);
  if (!value) return std::nullopt;
  // The plain form carries no grouping, so one text serves as both the title and the copied
  // argument.
  const std::string formatted = Calculator::format(*value, locale_);
  return listedRow(SearchItem{
      .id = "calc",
      .title = formatted,
      .subtitle = std::string(term) + " \u2014 " + keyText(KeyCode::returnKey) + " to copy",
      .kind = ItemKind::calculator,
      .path = std::nullopt,
      .argument = formatted,
      .keywords = {},
      .autocomplete = std::nullopt,
      .symbolName = "equal.square",
      .isValid = true,
  });
}

std::optional<ResultSection> CalculatorSource::section(std::string_view trimmed) const {
  const auto answers = Calculator::results(trimmed, locale_);
  if (!answers) return std::nullopt;
  ResultSection section{"Calculator", std::nullopt, {}};
  for (std::size_t i = 0; i < answers->size(); ++i) {
    // The index keeps the ids distinct within the section; it names a position, not a particular
    // answer.
    section.results.push_back(listedRow(SearchItem{
        .id = "calc:" + std::to_string(i),
        .title = (*answers)[i].value,
        .subtitle = (*answers)[i].expression,
        .kind = ItemKind::calculator,
        .path = std::nullopt,
        .argument = Calculator::copiedValue((*answers)[i].value, locale_),
        .keywords = {},
        .autocomplete = std::nullopt,
        .symbolName = "plus.forwardslash.minus",
        .isValid = true,
    }));
  }
  return section;
}

}  // namespace vesk
