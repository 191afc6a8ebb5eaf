#include "workflows/template_expansion.hpp"

namespace vesk {
namespace {

constexpr std::string_view kQueryPlaceholder = "{query}";
constexpr std::string_view kVariableOpening = "{var:";

bool allowedInQueryValue(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$'()*,;:@/").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string percentEncodedForQuery(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (allowedInQueryValue(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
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
          at += close + 1;
          continue;
        }
      }
    }
    out.push_back(field[at]);
    ++at;
  }
  return out;
}

}  // namespace vesk
