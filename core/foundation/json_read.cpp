#include "foundation/json_read.hpp"

namespace vesk {

json parseJson(std::string_view bytes) {
  json document = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (document.is_discarded()) throw DecodeError("The text is not valid JSON.");
  return document;
}

}  // namespace vesk
