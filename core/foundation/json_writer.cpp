/*
 * Builds JSON text by walking a value recursively and appending to one string, with style and
 * depth passed down as arguments, so no state outlives a call. String values and object keys share
 * one escaping routine. numberText stands apart from that walk: it formats a single number and
 * drops the fraction of whole floats, a step the walk does not take.
 */
#include "foundation/json_writer.hpp"

#include <cmath>
#include <cstdio>

#include "foundation/c_locale.hpp"
#include "foundation/text.hpp"

namespace vesk {
namespace {

void writeString(std::string& out, const std::string& raw, const JsonStyle& style) {
  std::string_view text = raw;
  // Declared outside the if because the view may point into it for the whole loop below.
  std::string repaired;  // only for a text with ill-formed UTF-8
  if (!text::isValidUTF8(raw)) {
    repaired = text::validUTF8(raw);
    text = repaired;
  }
  out.push_back('"');
  // The bytes are read as unsigned: where char is signed, the bytes of a multi-byte character
  // would be negative and fall under the c < 0x20 test.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '/':
        if (style.escapeSlashes) out += "\\/";
        else out.push_back('/');
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void newline(std::string& out, const JsonStyle& style, int depth) {
  if (!style.pretty) return;
  out.push_back('\n');
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

void write(std::string& out, const nlohmann::json& value, const JsonStyle& style, int depth) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::null:
    case Type::discarded: out += "null"; break;
    case Type::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Type::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case Type::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case Type::number_float: {
      double d = value.get<double>();
      // JSON has no text for NaN or infinity.
      out += std::isfinite(d) ? shortestDouble(d) : "null";
      break;
    }
    case Type::string: writeString(out, value.get_ref<const std::string&>(), style); break;
    case Type::binary: out += "null"; break;
    case Type::array: {
      // Without this early exit the pretty style would put a line break between the two brackets.
      if (value.empty()) {
        out += "[]";
        break;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& element : value) {
        if (!first) out.push_back(',');
        first = false;
        // Elements sit one level deeper than the brackets: at depth 1 they get four spaces and the
        // closing bracket two.
        newline(out, style, depth + 1);
        write(out, element, style, depth + 1);
      }
      newline(out, style, depth);
      out.push_back(']');
      break;
    }
    case Type::object: {
      if (value.empty()) {
        out += "{}";
        break;
      }
      out.push_back('{');
      bool first = true;
      // nlohmann keeps object keys sorted by their bytes, which is code point order.
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out.push_back(',');
        first = false;
        newline(out, style, depth + 1);
        writeString(out, it.key(), style);
        out += style.pretty ? " : " : ":";
        write(out, it.value(), style, depth + 1);
      }
      newline(out, style, depth);
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

std::string numberText(const nlohmann::json& number) {
  // This test must come first: nlohmann also counts unsigned numbers as integers, and reading one
  // above 9223372036854775807 as signed would change its value.
  if (number.is_number_unsigned()) return std::to_string(number.get<std::uint64_t>());
  if (number.is_number_integer()) return std::to_string(number.get<std::int64_t>());
  // The 9.0e18 limit lies below 2^63, so the cast to a signed 64-bit number cannot overflow.
  double value = number.get<double>();
  // Whole numbers beyond the 64-bit range keep their floating-point text.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18)
    return std::to_string(static_cast<std::int64_t>(value));
  return shortestDouble(value);
}

std::string writeJson(const nlohmann::json& value, JsonStyle style) {
  std::string out;
  write(out, value, style, 0);
  return out;
}

}  // namespace vesk
