#pragma once
// Reading records from JSON. Lenient fields: a missing or null key keeps the default, a value
// of the wrong type fails the whole record. Required fields: missing, null or wrong all fail.
// Every failure is a DecodeError with a plain-sentence message.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace vesk {

using nlohmann::json;

class DecodeError : public std::runtime_error {
 public:
  explicit DecodeError(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Converts one JSON value, with the type checks JSON decoding expects (no number for a
// Boolean, no fraction for an integer, no number for a text).
template <class T>
T decodeValue(const json& value, const std::string& what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) throw DecodeError("Expected true or false for " + what + ".");
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      auto n = value.get<std::uint64_t>();
      if (n <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(n);
    } else if (value.is_number_integer()) {
      auto n = value.get<std::int64_t>();
      if ((Limits::is_signed || n >= 0) && n >= static_cast<std::int64_t>(Limits::min()) &&
          (n < 0 || static_cast<std::uint64_t>(n) <= static_cast<std::uint64_t>(Limits::max())))
        return static_cast<T>(n);
    } else if (value.is_number_float()) {
      double d = value.get<double>();
      // Whole values inside the type's range only; the bounds are exact powers of two.
      if (d == std::floor(d) && d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0)
        return static_cast<T>(d);
    }
    throw DecodeError("Expected a whole number in range for " + what + ".");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) throw DecodeError("Expected a number for " + what + ".");
    return value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) throw DecodeError("Expected a text for " + what + ".");
    return value.get<std::string>();
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value.is_null()) return T{};
    return decodeValue<typename T::value_type>(value, what);
  } else {
    try {
      return value.get<T>();
    } catch (const DecodeError&) {
      throw;
    } catch (const std::exception& e) {
      throw DecodeError("Could not read " + what + ": " + e.what());
    }
  }
}

template <class T>
std::vector<T> decodeList(const json& value, const std::string& what) {
  if (!value.is_array()) throw DecodeError("Expected a list for " + what + ".");
  std::vector<T> out;
  out.reserve(value.size());
  for (const auto& element : value) out.push_back(decodeValue<T>(element, what));
  return out;
}

inline void requireObject(const json& value, const std::string& what) {
  if (!value.is_object()) throw DecodeError("Expected an object for " + what + ".");
}

// Lenient: missing or null keeps `field` as it is.
template <class T>
void readLenient(const json& object, const char* key, T& field) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  field = decodeValue<T>(*it, std::string("\"") + key + "\"");
}

template <class T>
void readLenientList(const json& object, const char* key, std::vector<T>& field) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  field = decodeList<T>(*it, std::string("\"") + key + "\"");
}

// Required: the key must be there, not null, and of the right type.
template <class T>
T readRequired(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) throw DecodeError(std::string("The key \"") + key + "\" is missing.");
  return decodeValue<T>(*it, std::string("\"") + key + "\"");
}

template <class T>
std::vector<T> readRequiredList(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) throw DecodeError(std::string("The key \"") + key + "\" is missing.");
  return decodeList<T>(*it, std::string("\"") + key + "\"");
}

// The deepest nesting of arrays and objects parseJson accepts: far beyond any real file or
// request, and shallow enough for every recursive walk of a value to stay within its stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses a whole document. A syntax error, ill-formed UTF-8 or nesting deeper than
// kMaxJsonDepth is a DecodeError. Every text from outside (files, requests, script output)
// is read through here.
json parseJson(std::string_view bytes);

// Records taken out of a document while it is parsed, so that a long list of them never
// stands in memory as one document. The records are the arrays and objects held by the
// arrays `path` leads to, one step per level from the top: a key of an object, or "" for any
// element of an array. `take` gets the record's position in each array along the way
// (outermost first, its own last) and the record; what it throws ends the parse. The
// returned document holds everything else, with those arrays left without their records.
struct RecordTaking {
  std::vector<std::string> path;
  std::function<void(const std::vector<std::size_t>& positions, json&& record)> take;
};
json parseJson(std::string_view bytes, const RecordTaking& taking);

// How a stored file's bytes become a value: the whole document parsed, then converted. A
// type whose files can grow long declares a plain function of this signature beside it
// (found by argument-dependent lookup), which reads the file record by record instead.
template <class T>
struct DocumentOf {};
template <class T>
T decodeDocument(std::string_view bytes, DocumentOf<T>) {
  return parseJson(bytes).get<T>();
}

}  // namespace vesk
