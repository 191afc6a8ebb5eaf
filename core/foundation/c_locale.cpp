/*
 * Formats and parses numbers independently of the process locale. Formatting switches the calling
 * thread to a shared C locale for the length of the call, while parsing passes that locale
 * directly to strtod_l.
 */
#include "foundation/c_locale.hpp"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace vesk {
namespace {

locale_t cLocale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Switches this thread to the C locale for the life of the guard.
class CLocaleScope {
 public:
  // uselocale returns the locale it replaces, which the destructor puts back on every way out.
  // Other threads are not affected.
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string formatC(const char* format, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up `args`, so a second pass needs its own copy.
  va_copy(copy, args);
  char buffer[256];
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string out;
  if (length < 0) {
    va_end(copy);
    return out;
  }
  // The length excludes the terminator: 255 characters fit the buffer, 256 need the second pass.
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    out.assign(buffer, static_cast<std::size_t>(length));
  } else {
    // One extra byte gives vsnprintf room for its terminator; the last resize drops it again.
    out.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data(), out.size(), format, copy);
    out.resize(static_cast<std::size_t>(length));
  }
  va_end(copy);
  return out;
}

std::optional<ParsedNumber> strtodC(std::string_view text) {
  std::string copy(text);  // strtod needs a terminated text
  char* end = nullptr;
  double value = strtod_l(copy.c_str(), &end, cLocale());
  if (end == copy.c_str()) return std::nullopt;
  // "1.5px" gives the value 1.5 and the length 3.
  return ParsedNumber{value, static_cast<std::size_t>(end - copy.c_str())};
}

std::string shortestDouble(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace vesk
