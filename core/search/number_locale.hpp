#pragma once
// How the user's locale writes numbers, as far as the calculator needs it: the decimal
// separator and the grouping of the integer digits. A plain value, built from a locale name
// (LC_NUMERIC's) with ICU's own data, so no installed system locale is needed. Any thread.
#include <string>
#include <string_view>

namespace vesk {

struct NumberLocale {
  // The default is the form of every locale with a decimal point: "1,234.5". Such a locale
  // reads a typed comma as a thousands separator.
  std::string decimalSeparator = ".";
  std::string groupingSeparator = ",";
  int groupingSize = 3;           // digits in the group next to the decimal separator
  int secondaryGroupingSize = 3;  // digits in each group further left
  int minimumGroupingDigits = 1;  // digits left of the first group before any grouping shows

  // The form of a POSIX locale name as LC_NUMERIC holds it ("de_DE.UTF-8", "fr_FR@euro"). A
  // locale whose decimal separator is not a comma, "C", "POSIX" and names ICU does not know
  // give the default.
  static NumberLocale named(std::string_view posixName);

  // Typed "," and "." both read as the decimal point.
  bool hasDecimalComma() const { return decimalSeparator == ","; }

  bool operator==(const NumberLocale&) const = default;
};

// The locale name that governs numbers, as POSIX picks it from the environment: LC_ALL, else
// LC_NUMERIC, else LANG, the first that is set and not empty; "C" when none is.
std::string numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

}  // namespace vesk
