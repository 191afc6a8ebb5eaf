#pragma once
// Prefix tests of typed text, compared as people see it: character by character, with
// canonically equivalent characters equal (a space followed by a combining mark is not a space).
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

bool beginsWithCharacters(std::string_view text, std::string_view prefix);

// When `compared` (the text itself, or a lower-cased copy of it) begins with `prefix`, `text`
// without as many leading characters as `prefix` has; otherwise nothing.
std::optional<std::string> droppingCharacterPrefix(std::string_view text, std::string_view compared,
                                                   std::string_view prefix);

}  // namespace vesk
