#pragma once
// Keeps the model's session (what holds in this session) worked out from the facts as they
// come: the session's own at start, then the tray's, GNOME Shell's and the GlobalShortcuts portal's answers, and what
// the accessibility bus can tell. Where the session offers GNOME's keyboard shortcuts, it has the keeper read whether
// ours is there. Main thread only; one for the application.
#include "base/published.hpp"
#include "platform/session_abilities.hpp"

namespace vesk {

class GnomeShortcutKeeper;

class SessionPublisher {
 public:
  SessionPublisher(SessionFacts facts, Published<SessionAbilities>& session, GnomeShortcutKeeper& gnome);

  void setTrayHost(std::optional<bool> present);
  void setGnomeShellMajor(std::optional<int> major);
  void setGlobalShortcutsPortal(bool offered);
  void setActiveApplicationKnown(bool known);
  void setSecureFieldReach(SecureFieldReach reach);
  const SessionFacts& facts() const { return facts_; }

 private:
  void publish();

  SessionFacts facts_;
  Published<SessionAbilities>& session_;
  GnomeShortcutKeeper& gnome_;
};

}  // namespace vesk
