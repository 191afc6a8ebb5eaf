#pragma once
// Filling "{query}" and "{var:name}" into the text fields of workflow nodes.
#include <map>
#include <string>
#include <string_view>

namespace vesk {

// Replaces every "{query}" by the query and every "{var:name}" naming a variable by its
// value, in one pass over the field's own text: what is inserted is never scanned again, so a
// query or value that itself holds placeholders arrives as it is. Placeholders are
// case-sensitive; a "{var:name}" whose name is no variable stays as written. With `encode`
// the inserted values (not the field's own text) are percent-encoded for a URL's query.
std::string expandTemplate(std::string_view field, const std::string& query,
                           const std::map<std::string, std::string>& variables, bool encode);

// Percent-encodes every byte outside the characters allowed in a URL query, less "&+=?#",
// so the value stays one query parameter.
std::string percentEncodedForQuery(std::string_view value);

}  // namespace vesk
