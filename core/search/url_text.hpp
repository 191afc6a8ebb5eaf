#pragma once
// URL texts: percent-encoding of a query value and the syntax check of a whole URL.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Leaves ASCII letters, digits and - . _ ~ ! $ ' ( ) * , ; : @ as they are and writes every
// other byte as %XX (upper-case hex) of its UTF-8 form. Nothing for ill-formed UTF-8.
std::optional<std::string> percentEncodedQueryValue(std::string_view text);

// Whether `text` is a well-formed URL or relative reference: only characters URLs allow,
// every "%" followed by two hexadecimal digits, a well-formed scheme, port and host,
// at most one "#". An empty text, a space, a brace or a non-ASCII character makes it not one.
bool isWellFormedURL(std::string_view text);

}  // namespace vesk
