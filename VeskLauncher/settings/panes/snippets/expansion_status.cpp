/*
 * Picks a status by testing conditions in order of precedence. The session overload reuses the
 * plain one and narrows its result.
 */
#include "settings/panes/snippets/expansion_status.hpp"

#include "ui/session_texts.hpp"

namespace vesk {

// The first match wins: with trust and autoExpand but no tap the result is "Ready", and without
// trust the other two flags do not matter.
ExpansionStatus statusItem(bool trusted, bool autoExpand, bool tapInstalled) {
  using Kind = ExpansionStatus::Kind;
  if (!trusted) return {Kind::needsPermission, "exclamationmark.triangle.fill", "Needs an X11 session"};
  if (!autoExpand) return {Kind::off, "pause.circle.fill", "Expansion is off"};
  if (tapInstalled) return {Kind::expanding, "checkmark.circle.fill", "Expanding in all apps"};
  return {Kind::ready, "checkmark.circle.fill", "Ready"};
}

ExpansionStatus statusItem(const SessionAbilities& session, bool trusted, bool autoExpand, bool tapInstalled) {
  // Outside Wayland the tooltip stays empty.
  if (!session.wayland()) return statusItem(trusted, autoExpand, tapInstalled);
  using Kind = ExpansionStatus::Kind;
  const std::string why = keywordsText(session);
  if (!trusted || session.keywords == SessionAbilities::Keywords::nowhere)
    return {Kind::needsPermission, "exclamationmark.triangle.fill", "Insert from the panel", why};
  ExpansionStatus status = statusItem(trusted, autoExpand, tapInstalled);
  // Only the expanding text is narrowed to X11; "Ready" and "Expansion is off" keep their wording
  // but still get the tooltip.
  if (status.kind == Kind::expanding) status.text = "Expanding in X11 apps";
  status.toolTip = why;
  return status;
}

}  // namespace vesk
