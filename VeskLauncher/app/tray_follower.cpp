#include "app/tray_follower.hpp"

#include <utility>

#include "app/launcher_hotkey.hpp"
#include "app/no_tray_notice.hpp"
#include "app/session_publisher.hpp"
#include "app/status_item.hpp"
#include "model/app_model.hpp"
#include "platform/notifications.hpp"
#include "platform/tray_host.hpp"
#include "services/gnome_shortcut_keeper.hpp"
#include "services/update_controller.hpp"
#include "ui/session_texts.hpp"

namespace vesk {

TrayFollower::TrayFollower(TrayFollowerServices services, StatusMenuActions actions)
    : services_(std::move(services)), actions_(std::move(actions)) {}

TrayFollower::~TrayFollower() {
  if (noTrayTimer_) services_.scheduler.cancel(*noTrayTimer_);
}

void TrayFollower::rebuild() {
  AppModel& model = services_.model;
  if (!model.settings->showMenuBarIcon) {
    services_.statusItem.remove();
    return;
  }
  StatusMenuState state{model.settings->hotkey, services_.launcherHotkey.id().has_value(),
                        services_.updates.availableVersion.get()};
  services_.statusItem.fill(statusMenuRows(state, actions_));
}

void TrayFollower::follow() {
  trayWatch_ = services_.trayHost.onChange(self_.guard([](TrayFollower& self) { self.trayChanged(); }));
  if (services_.trayHost.present() == false) sayNoTrayLater();
  // The first-run window's word on a missing tray says how the key reaches the panel now; the
  // notification stays the one already sent.
  bindingWatch_ = services_.model.desktopHotkey.subscribe(
      self_.guard([](TrayFollower& self, const std::optional<DesktopBinding>&) { self.sayHowToReachNow(); }));
  // GNOME's button adds the shortcut there: the word above the steps says so at once.
  gnomeWatch_ =
      services_.gnomeShortcuts.added.subscribe(self_.guard([](TrayFollower& self, bool) { self.sayHowToReachNow(); }));
}

void TrayFollower::sayHowToReachNow() {
  if (services_.trayHost.present() == false && !noTrayTimer_ && services_.model.settings->showMenuBarIcon)
    services_.sayInFirstRun(noticeNow().body);
}

void TrayFollower::trayChanged() {
  const std::optional<bool> present = services_.trayHost.present();
  services_.session.setTrayHost(present);
  if (!present) return;
  if (!*present) return sayNoTrayLater();
  if (noTrayTimer_) services_.scheduler.cancel(*std::exchange(noTrayTimer_, std::nullopt));
  // What was said of the missing tray is no longer true: it goes, from the notices shown too.
  if (const auto said = std::exchange(saidNoTray_, std::nullopt))
    services_.notifications.withdraw(said->title, said->body);
  services_.sayInFirstRun({});
  // Shown again, the icon docks in the tray that has just appeared; its menu stays as it is
  // (a tray that comes and goes often rebuilds nothing).
  services_.statusItem.hide();
  if (services_.statusItem.menu()) return services_.statusItem.show();
  rebuild();
}

void TrayFollower::sayNoTrayLater() {
  if (noTrayTimer_) return;  // the first moment without a tray counts
  noTrayTimer_ = services_.scheduler.after(kNoTrayGrace, self_.guard([](TrayFollower& self) {
    self.noTrayTimer_.reset();
    if (self.services_.trayHost.present() == false) self.sayNoTray();
  }));
}

void TrayFollower::sayNoTray() {
  if (!services_.model.settings->showMenuBarIcon) return;  // the user asked for no icon
  const NoTrayNotice notice = noticeNow();
  // Said on standard error by the notifications, once.
  services_.notifications.post(notice.title, notice.body);
  saidNoTray_ = notice;
  services_.sayInFirstRun(notice.body);
}

NoTrayNotice TrayFollower::noticeNow() const {
  const AppModel& model = services_.model;
  const KeyCombo& hotkey = model.settings->hotkey;
  const SessionAbilities& session = model.session.get();
  const GnomeShortcutKeeper& gnomeShortcuts = services_.gnomeShortcuts;
  // In a Wayland session the key reaches the application as the desktop lets it, whatever
  // became of the X11 grab.
  const std::string& program = services_.launcherCommand;
  if (!session.wayland()) return noTrayNotice(hotkey, services_.launcherHotkey.id().has_value(), program);
  const DesktopShortcut desktop{gnomeShortcuts.command(), gnomeShortcuts.added.get(), model.desktopHotkey.get()};
  return shortcutReach(session, hotkey, desktop).reachesEverywhere ? noTrayNotice(hotkey, true, program)
                                                                   : noTrayNoticeUntilAdded(hotkey, program);
}

}  // namespace vesk
