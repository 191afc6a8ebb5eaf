/*
 * Answers queries such as "5km" or "5 km in mi" with converted values. The query is lower-cased,
 * cut into words and brought to the form number, unit and optional target; the unit then picks a
 * row of a fixed table whose functions do the arithmetic. Any query that does not fit gives
 * nullopt, so a returned list has at least one result. Values stay unrounded until their text is
 * made.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/c_locale.hpp"
#include "foundation/text.hpp"
#include "search/calculator.hpp"
#include "search/calculator_text.hpp"

namespace vesk {

namespace {

// A plain function pointer is enough because the table's lambdas capture nothing, which also lets
// the table be constexpr.
struct UnitTarget {
  std::string_view unit;
  double (*convert)(double);
};

// The order of the targets is the order of the results when the query names no target. Units are
// written in lower case, as the query is lower-cased before the lookup.
struct UnitSource {
  std::string_view unit;
  std::array<UnitTarget, 3> targets;  // unused slots have an empty unit
};

// Length, mass and temperature; g, oz and k occur only as targets.
constexpr std::array<UnitSource, 8> kUnitTable = {{
    {"km",
     {{{"mi", [](double v) { return v * 0.621371; }},
       {"m", [](double v) { return v * 1000; }},
       {"ft", [](double v) { return v * 3280.84; }}}}},
    {"mi",
     {{{"km", [](double v) { return v * 1.609344; }},
       {"m", [](double v) { return v * 1609.344; }},
       {"ft", [](double v) { return v * 5280; }}}}},
    {"m",
     {{{"ft", [](double v) { return v * 3.28084; }},
       {"km", [](double v) { return v / 1000; }},
       {"mi", [](double v) { return v / 1609.344; }}}}},
    {"ft",
     {{{"m", [](double v) { return v * 0.3048; }},
       {"mi", [](double v) { return v / 5280; }},
       {"km", [](double v) { return v * 0.0003048; }}}}},
    {"kg", {{{"lb", [](double v) { return v * 2.20462; }}, {"g", [](double v) { return v * 1000; }}, {}}}},
    {"lb", {{{"kg", [](double v) { return v * 0.453592; }}, {"oz", [](double v) { return v * 16; }}, {}}}},
    {"c", {{{"f", [](double v) { return v * 9 / 5 + 32; }}, {"k", [](double v) { return v + 273.15; }}, {}}}},
    {"f",
     {{{"c", [](double v) { return (v - 32) * 5 / 9; }},
       {"k", [](double v) { return (v - 32) * 5 / 9 + 273.15; }},
       {}}}},
}};

// The pointer leads into the constant table and stays valid. Null for an unknown unit and for one
// that is a target but not a source, so "5 g" converts to nothing.
const UnitSource* sourceUnit(std::string_view unit) {
  for (const UnitSource& source : kUnitTable) {
    if (source.unit == unit) return &source;
  }
  return nullptr;
}

std::string displayName(std::string_view unit) {
  if (unit == "c") return "°C";
  if (unit == "f") return "°F";
  if (unit == "k") return "K";
  return std::string(unit);
}

// Decides just where a number may end; whether the collected part really is a number is checked
// later. A plus sign or an exponent does not count, so "1e3km" splits into "1" and the unknown
// unit "e3km".
bool isNumberPartCharacter(std::string_view character) {
  return character == "." || character == "-" || text::hasNumericValue(character);
}

// "5km" -> "5", "km"; nothing when either part would be empty.
std::optional<std::pair<std::string, std::string>> splitNumberAndUnit(const std::string& word) {
  // Counted in bytes but advanced by whole characters, so the cut never falls inside one. Once
  // inNumber is false it stays false: "5m2" gives "5" and "m2".
  std::size_t numberLength = 0;
  bool inNumber = true;
  text::forEachCharacter(word, [&](std::string_view character) {
    inNumber = inNumber && isNumberPartCharacter(character);
    if (inNumber) numberLength += character.size();
  });
  if (numberLength == 0 || numberLength == word.size()) return std::nullopt;
  return std::pair{word.substr(0, numberLength), word.substr(numberLength)};
}

// Six significant digits for display, halves away from zero. Values too small for the
// factor to be a finite double are left as they are.
double roundedForDisplay(double x) {
  // log10(0) is minus infinity, so zero has to leave before the factor is computed.
  if (x == 0) return x;
  // The exponent counts the decimals to keep and may be negative. 4.828032 has a rounded-up
  // logarithm of 1, so the factor is 10^5 and the result 4.82803; 1609344 has 7, so the factor is
  // 0.1 and the result 1609340.
  const double factor = std::pow(10.0, 6 - std::ceil(std::log10(std::fabs(x))));
  if (!std::isfinite(factor)) return x;
  return std::round(x * factor) / factor;
}

// Writes the typed number back for the left side of a result, without the six-digit rounding.
std::string numberText(double value, const NumberLocale& locale) {
  if (auto whole = calculator_text::wholeNumberText(value)) return *whole;
  return calculator_text::withDecimalSeparator(shortestDouble(value), locale.decimalSeparator);
}

}  // namespace

std::optional<std::vector<CalculatorResult>> Calculator::unitConversions(std::string_view query,
                                                                         const NumberLocale& locale) {
  std::string typed = text::lowercased(query);
  if (locale.hasDecimalComma()) std::replace(typed.begin(), typed.end(), ',', '.');  // 1,5 km is 1.5 km
  std::vector<std::string> words = calculator_text::words(typed);
  if (words.empty()) return std::nullopt;
  // A first word that is not a number by itself may have its unit attached. Splitting it turns
  // "5km in mi" into the same four words as "5 km in mi", so the checks below see one form.
  if (!calculator_text::numberInFull(words[0])) {
    auto parts = splitNumberAndUnit(words[0]);
    if (!parts) return std::nullopt;
    words[0] = std::move(parts->second);
    words.insert(words.begin(), std::move(parts->first));
  }
  // Two words are number and unit, four are number, unit, "in" or "to", and target. A lone number
  // or a three-word "5 km mi" is refused.
  const bool withTarget = words.size() == 4 && (words[2] == "in" || words[2] == "to");
  if (words.size() != 2 && !withTarget) return std::nullopt;

  // strtod also reads "nan", "inf" and overflowing numbers: none of them converts.
  const auto value = calculator_text::numberInFull(words[0]);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  const UnitSource* source = sourceUnit(words[1]);
  if (!source) return std::nullopt;

  std::vector<const UnitTarget*> targets;
  for (const UnitTarget& target : source->targets) {
    if (!target.unit.empty()) targets.push_back(&target);
  }
  if (withTarget) {
    const auto requested = std::find_if(targets.begin(), targets.end(),
                                        [&](const UnitTarget* target) { return target->unit == words[3]; });
    if (requested == targets.end()) return std::nullopt;
    // Moves the requested target to the front and keeps the others behind it in table order: for
    // "5 km in ft", mi, m, ft becomes ft, mi, m.
    std::rotate(targets.begin(), requested, requested + 1);
  }

  const std::string number = numberText(*value, locale);
  const std::string sourceName = displayName(source->unit);
  std::vector<CalculatorResult> results;
  for (const UnitTarget* target : targets) {
    const double converted = target->convert(*value);
    if (!std::isfinite(converted)) continue;  // overflowed: no row rather than "inf m"
    const std::string targetName = displayName(target->unit);
    results.push_back({number + " " + sourceName + " in " + targetName,
                       formatGrouped(roundedForDisplay(converted), locale) + " " + targetName});
  }
  // Possible for a number close to the largest double, where each factor of a unit such as mi
  // overflows.
  if (results.empty()) return std::nullopt;
  return results;
}

}  // namespace vesk
