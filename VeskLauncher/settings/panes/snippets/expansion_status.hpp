#pragma once
// Which status item the Snippets pane's header shows: the missing permission comes first,
// then whether expansion runs. Plain values; any thread.
#include <string>

namespace vesk {

struct ExpansionStatus {
  enum class Kind { needsPermission, expanding, ready, off };
  Kind kind;
  std::string symbol;
  std::string text;
  bool operator==(const ExpansionStatus&) const = default;
};

ExpansionStatus statusItem(bool trusted, bool autoExpand, bool tapInstalled);

}  // namespace vesk
