#pragma once
// What a snippet's launcher row stands for, as values: "snip:<collection>:<snippet>". The text
// id stays what is stored (the learned picks) and compared; this is the one place that writes
// it and reads it back.
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

struct SnippetKey {
  std::string collection;
  std::string snippet;

  std::string id() const { return "snip:" + collection + ":" + snippet; }
  // Split at the first two colons, empty parts dropped: exactly three parts are a key (the
  // marker itself is not checked).
  static std::optional<SnippetKey> of(std::string_view id);

  bool operator==(const SnippetKey&) const = default;
};

}  // namespace vesk
