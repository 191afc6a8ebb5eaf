#pragma once
// A search item of one kind with a path or an argument, for tests of what performing a
// result does; its id and title are placeholders.
#include <optional>
#include <string>

#include "search/search_item.hpp"

namespace vesk::testing {

inline SearchItem item(ItemKind kind, std::optional<std::string> path, std::optional<std::string> argument) {
  SearchItem out;
  out.id = "x";
  out.title = "X";
  out.kind = kind;
  out.path = std::move(path);
  out.argument = std::move(argument);
  return out;
}

}  // namespace vesk::testing
