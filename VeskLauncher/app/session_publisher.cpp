/*
 * Setters store one fact each, then publish() works the abilities out again from all the facts and
 * sets the session only when the result differs.
 */
#include "app/session_publisher.hpp"

#include "services/gnome_shortcut_keeper.hpp"

namespace vesk {

SessionPublisher::SessionPublisher(SessionFacts facts, Published<SessionAbilities>& session, GnomeShortcutKeeper& gnome)
    : facts_(std::move(facts)), session_(session), gnome_(gnome) {
  publish();
}

void SessionPublisher::setTrayHost(std::optional<bool> present) {
  facts_.trayHost = present;
  publish();
}

void SessionPublisher::setGnomeShellMajor(std::optional<int> major) {
  facts_.gnomeShellMajor = major;
  publish();
}

void SessionPublisher::setGlobalShortcutsPortal(bool offered) {
  facts_.globalShortcutsPortal = offered;
  publish();
}

void SessionPublisher::setActiveApplicationKnown(bool known) {
  if (known == facts_.activeApplicationKnown) return;  // asked again at every change of window
  facts_.activeApplicationKnown = known;
  publish();
}

void SessionPublisher::setSecureFieldReach(SecureFieldReach reach) {
  facts_.secureFields = reach;
  publish();
}

void SessionPublisher::publish() {
  const SessionAbilities abilities = sessionAbilities(facts_);
  // Runs even when the abilities come out unchanged, so each setter that gets this far has the
  // keeper look again; the early return in setActiveApplicationKnown spares it that at every
  // change of window.
  if (abilities.shortcut == SessionAbilities::Shortcut::gnomeSettings) gnome_.refresh();
  if (abilities != session_.get()) session_.set(abilities);
}

}  // namespace vesk
