/*
 * Copies a field to the output in one left-to-right scan, swapping in a value wherever a
 * placeholder starts.
 */
#include "workflows/template_expansion.hpp"

#include "foundation/percent_encoding.hpp"

namespace vesk {
namespace {

constexpr std::string_view kQueryPlaceholder = "{query}";
constexpr std::string_view kVariableOpening = "{var:";

}  // namespace

std::string percentEncodedForQuery(std::string_view value) {
  // A value that cannot be encoded goes in as it is.
  return percentEncoded(value, "-._~!$'()*,;:@/").value_or(std::string(value));
}

std::string expandTemplate(std::string_view field, const std::string& query,
                           const std::map<std::string, std::string>& variables, bool encode) {
  auto insert = [encode](std::string& out, const std::string& value) {
    out += encode ? percentEncodedForQuery(value) : value;
  };
  std::string out;
  out.reserve(field.size());
  std::size_t at = 0;
  while (at < field.size()) {
    std::string_view rest = field.substr(at);
    if (rest.starts_with(kQueryPlaceholder)) {
      insert(out, query);
      at += kQueryPlaceholder.size();
      continue;
    }
    if (rest.starts_with(kVariableOpening)) {
      std::size_t close = rest.find('}', kVariableOpening.size());
      if (close != std::string_view::npos) {
        std::string name(rest.substr(kVariableOpening.size(), close - kVariableOpening.size()));
        if (auto found = variables.find(name); found != variables.end()) {
          insert(out, found->second);
          // `close` counts from the start of `rest`, not of the field: for "{var:a}" it is 6, so
          // the scan moves on 7 bytes, past the brace.
          at += close + 1;
          continue;
        }
      }
    }
    // An unknown name or an opening without "}" also ends here. One byte is copied, not the whole
    // run, so a placeholder further in is still found: with the query "q", "{var:{query}" becomes
    // "{var:q".
    out.push_back(field[at]);
    ++at;
  }
  return out;
}

}  // namespace vesk
