#pragma once
// Which status item the Snippets pane's header shows: the missing permission comes first,
// then whether expansion runs, and where. Plain values; any thread.
#include <string>

#include "platform/session_abilities.hpp"

namespace vesk {

struct ExpansionStatus {
  enum class Kind { needsPermission, expanding, ready, off };
  Kind kind;
  std::string symbol;
  std::string text;
  std::string toolTip = {};  // where empty, the item's own for its kind
  bool operator==(const ExpansionStatus&) const = default;
};

ExpansionStatus statusItem(bool trusted, bool autoExpand, bool tapInstalled);
// The same in any session: a Wayland session grants nothing, and keywords expand in its X11
// applications at most, which the item says.
ExpansionStatus statusItem(const SessionAbilities& session, bool trusted, bool autoExpand, bool tapInstalled);

}  // namespace vesk
