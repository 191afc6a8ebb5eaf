/*
 * Turns a POSIX locale name into the separators and group sizes that ICU holds for it, and picks
 * that name from three environment values. Each early return of the lookup hands back the
 * default-constructed value, so a name that cannot be used still yields a complete number format.
 */
#include "search/number_locale.hpp"

#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

namespace vesk {

namespace {

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

NumberLocale NumberLocale::named(std::string_view posixName) {
  // "de_DE.UTF-8@euro": ICU wants the language and territory without codeset or modifier.
  const std::string base(posixName.substr(0, posixName.find_first_of(".@")));
  if (base.empty() || base == "C" || base == "POSIX") return {};
  const icu::Locale locale(base.c_str());
  if (locale.isBogus()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, status));
  const auto* decimal = dynamic_cast<const icu::DecimalFormat*>(format.get());
  if (U_FAILURE(status) || !decimal) return {};
  // Belongs to `format`, so the symbols are copied into strings before that goes out of scope.
  const icu::DecimalFormatSymbols* symbols = decimal->getDecimalFormatSymbols();
  NumberLocale out;
  out.decimalSeparator = utf8(symbols->getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  // Tested before the grouping is read, so a locale without a decimal comma keeps the default
  // grouping too.
  if (!out.hasDecimalComma()) return {};
  out.groupingSeparator = utf8(symbols->getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  if (decimal->getGroupingSize() > 0) out.groupingSize = decimal->getGroupingSize();
  // Without a secondary size of its own the first one repeats: 3 groups 1234567 as 1.234.567.
  out.secondaryGroupingSize =
      decimal->getSecondaryGroupingSize() > 0 ? decimal->getSecondaryGroupingSize() : out.groupingSize;
  if (decimal->getMinimumGroupingDigits() > 0) out.minimumGroupingDigits = decimal->getMinimumGroupingDigits();
  return out;
}

std::string numericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
  // An empty value counts as unset: "", "de_DE", "en_US" gives "de_DE".
  for (const char* name : {lcAll, lcNumeric, lang})
    if (name && *name) return name;
  return "C";
}

}  // namespace vesk
