#include "settings/panes/snippets/expansion_status.hpp"

namespace vesk {

ExpansionStatus statusItem(bool trusted, bool autoExpand, bool tapInstalled) {
  using Kind = ExpansionStatus::Kind;
  if (!trusted) return {Kind::needsPermission, "exclamationmark.triangle.fill", "Needs an X11 session"};
  if (!autoExpand) return {Kind::off, "pause.circle.fill", "Expansion is off"};
  if (tapInstalled) return {Kind::expanding, "checkmark.circle.fill", "Expanding in all apps"};
  return {Kind::ready, "checkmark.circle.fill", "Ready"};
}

}  // namespace vesk
