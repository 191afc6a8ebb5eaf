#pragma once
// Snippets for tests: a name, a keyword and the template, the rest as a new snippet has it.
#include <string>

#include "content/snippet.hpp"

namespace vesk::testing {

inline Snippet makeSnippet(const std::string& keyword, const std::string& content,
                           const std::string& name = "Snippet") {
  Snippet snippet;
  snippet.name = name;
  snippet.keyword = keyword;
  snippet.content = content;
  return snippet;
}

}  // namespace vesk::testing
