#pragma once
// The calculator as the launcher offers it: the search's one row with an expression's plain
// value, and the launcher's section with a row per answer (a value or unit conversions),
// numbers read and written in the user's locale. Main thread only, as the engine that holds it.
#include <optional>
#include <string_view>

#include "search/launcher_results.hpp"
#include "search/number_locale.hpp"

namespace vesk {

class CalculatorSource {
 public:
  const NumberLocale& locale() const { return locale_; }
  void setLocale(NumberLocale locale) { locale_ = std::move(locale); }

  // The search's row for `term` ("calc"): its value, copied as shown.
  std::optional<RankedResult> row(std::string_view term) const;
  // The launcher's "Calculator" section for a trimmed text; Return copies a row's answer as
  // Calculator::copiedValue writes it.
  std::optional<ResultSection> section(std::string_view trimmed) const;

 private:
  NumberLocale locale_;
};

}  // namespace vesk
