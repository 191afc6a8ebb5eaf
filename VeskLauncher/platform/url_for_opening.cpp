#include "foundation/percent_encoding.hpp"
#include "platform/workspace.hpp"
#include "search/url_text.hpp"

namespace vesk {

std::optional<std::string> urlForOpening(std::string_view text) {
  if (isWellFormedURL(text)) return std::string(text);
  // The characters a URL fragment may hold stay; everything else, "%" and "#" too, is encoded.
  std::string encoded = percentEncoded(text, "!$&'()*+,-./:;=?@_~").value_or("");
  if (isWellFormedURL(encoded)) return encoded;
  return std::nullopt;
}

}  // namespace vesk
